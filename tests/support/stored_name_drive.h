#pragma once

#include <memory>

#include "dos/drive.h"

namespace tav::test {

// A drive of a test whose paths name each directory by its 8.3 name exactly as stored, as the
// walk's own paths do: a directory is found where it is read.
class StoredNameDrive : public Drive {
 public:
  PathStatus FindDirectory(DosPath& dir) override {
    std::shared_ptr<const DirectoryListing> listing;
    return ReadDirectory(dir, listing);
  }
};

}  // namespace tav::test
