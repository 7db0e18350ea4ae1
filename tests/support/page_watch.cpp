/*
 * Feeds the growing output to a screen piece by piece and measures each page between two saved
 * cursor rows.
 */
#include "support/page_watch.h"

namespace tav::test {

void PageWatch::Feed(const std::string& output) {
  screen_.Feed(std::string_view(output).substr(fed_));
  fed_ = output.size();
}

PageWatch::Page PageWatch::AtPrompt(const std::string& output) {
  Feed(output);
  const int scrolled = static_cast<int>(screen_.scrolledAway().size());
  const int nextStart = scrolled + screen_.savedRow();
  Page page;
  page.rows = nextStart - pageStart_;
  // With 24 rows scrolled away, a page begun at row 25 still starts on the window's top row.
  page.whole = pageStart_ > scrolled;
  page.promptAtBottom = screen_.Row(rows_) == std::string(29, ' ') + "Hit any key to continue";
  pageStart_ = nextStart;
  return page;
}

}  // namespace tav::test
