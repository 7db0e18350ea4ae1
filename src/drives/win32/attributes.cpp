/*
 * Reduces a Windows attribute word to a DOS attribute byte, and turns links and directories that
 * lead back into plain system entries.
 */
#include "drives/win32/attributes.h"

#include "dos/types.h"

namespace tav {
namespace {

constexpr DWORD kDosBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;
static_assert(kDosBits == (attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kDirectory |
                           attr::kArchive),
              "Windows keeps the DOS attribute bits where DOS has them");

}  // namespace

bool IsLinkEntry(DWORD attributes, DWORD reparseTag) {
  // The tag is looked at only when the reparse bit is set.
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (reparseTag == IO_REPARSE_TAG_MOUNT_POINT || reparseTag == IO_REPARSE_TAG_SYMLINK);
}

uint8_t DosAttributesOf(DWORD attributes, DWORD reparseTag, bool leadsBack) {
  uint8_t dos = static_cast<uint8_t>(attributes & kDosBits);
  // A directory link with the archive bit goes from 0x30 to 0x24; a link to a file has no
  // directory bit to lose and passes unchanged.
  if ((leadsBack || IsLinkEntry(attributes, reparseTag)) && (dos & attr::kDirectory)) {
    dos = static_cast<uint8_t>((dos & ~attr::kDirectory) | attr::kSystem);
  }
  return dos;
}

}  // namespace tav
