// The help pages as shipped: a page for every help key, every page reachable from the contents
// through its links, every link to a page that exists, and markup the viewer shows as written;
// and the page check itself on faults it must find.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/helplink.h"
#include "core/helppage.h"

namespace {

namespace fs = std::filesystem;

const fs::path htmlfolder = fs::path(ORVEX_SOURCE_DIR) / "data" / "html";

// Pages of dialogs that are still being built: they say so until they are written.
const std::set<std::string> notwrittenyet = {};

// A file that cannot be opened gives an empty string and no error, so the callers notice it by
// their own checks. Binary mode keeps line ends as they are stored.
std::string readhelpfile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Maps file name to contents. Subfolders are not entered and files with another ending, such as
// the .hhp book, are passed over. A missing folder throws out of the directory iterator.
std::map<std::string, std::string> shippedpages() {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(htmlfolder))
    if (entry.path().extension() == ".htm") out[entry.path().filename().string()] = readhelpfile(entry.path());
  return out;
}

// The pages the dialogs and panels ask for: a help key gives its page, a name ending in
// ".htm" is the page itself.
std::set<std::string> keyedpages() {
  std::set<std::string> out;
  std::ifstream in(fs::path(ORVEX_SOURCE_DIR) / "tools" / "helpkeys.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The length test comes first because size() - 4 would wrap round for a shorter line and
    // compare would throw. It also keeps a bare ".htm" from counting as a page name.
    const bool page = line.size() > 4 && line.compare(line.size() - 4, 4, ".htm") == 0;
    out.insert(page ? line : helpPageForKey(line));
  }
  return out;
}

// Each item starts with a line break, so a list follows its heading directly and an empty list
// adds nothing.
std::string joinedlines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += "\n  " + s;
  return out;
}

}  // namespace

TEST(HelpPages, EveryHelpKeyHasItsPage) {
  const auto all = shippedpages();
  const std::set<std::string> wanted = keyedpages();
  // Guards against a pass with nothing checked: if helpkeys.txt could not be opened, the set would
  // be empty and the loop would find no page missing.
  ASSERT_GT(wanted.size(), 100u);
  std::vector<std::string> missing;
  for (const std::string& page : wanted)
    if (!all.count(page)) missing.push_back(page);
  EXPECT_TRUE(missing.empty()) << "pages missing:" << joinedlines(missing);
  for (const char* fixed : {"index.htm", "main_index.htm"}) EXPECT_TRUE(all.count(fixed)) << fixed;
}

TEST(HelpPages, EveryPageIsWrittenButThoseOfDialogsStillBeingBuilt) {
  std::vector<std::string> placeholders;
  for (const auto& [name, html] : shippedpages()) {
    const bool placeholder = html.find("has not been written") != std::string::npos;
    // Reports both mismatches: a placeholder that is not listed in notwrittenyet, and a listed
    // page that has since been written. While that set is empty, each placeholder is a fault.
    if (placeholder != (notwrittenyet.count(name) > 0)) placeholders.push_back(name);
  }
  EXPECT_TRUE(placeholders.empty()) << "placeholder where a page should be written, or the reverse:"
                                    << joinedlines(placeholders);
}

TEST(HelpPages, EveryPageLoadsWithoutAWarning) {
  std::vector<std::string> faults;
  for (const auto& [name, html] : shippedpages())
    for (const HelpPageWarning& w : checkHelpPage(html)) faults.push_back(name + ": " + describeWarning(w));
  EXPECT_TRUE(faults.empty()) << joinedlines(faults);
  // The page made up for a missing one must pass the same check as the shipped ones.
  EXPECT_TRUE(checkHelpPage(missingHelpPage("hidd_nosuch.htm")).empty());
}

// Walks the links from index.htm with a stack of pages still to open. A page enters reached when
// it is pushed, so it is opened once and pages that link to each other cannot keep the loop
// running.
TEST(HelpPages, EveryPageIsReachedFromTheContentsAndEveryLinkLeadsToAPage) {
  const auto all = shippedpages();
  std::set<std::string> reached = {"index.htm"};
  std::vector<std::string> open = {"index.htm"}, broken;
  while (!open.empty()) {
    const std::string page = open.back();
    open.pop_back();
    // at() cannot fail for a pushed link, since it was looked up in the map before; it throws only
    // if index.htm itself is absent.
    for (std::string link : helpPageLinks(all.at(page))) {
      // "index.htm#top" becomes "index.htm" and "#top" becomes empty. Without a '#', find gives
      // npos and the whole link stays.
      link = link.substr(0, link.find('#'));
      if (link.empty()) continue;  // a place on the same page
      if (!isPlainPageName(link) || !all.count(link)) {
        broken.push_back(page + " -> " + link);
        continue;
      }
      if (reached.insert(link).second) open.push_back(link);
    }
  }
  EXPECT_TRUE(broken.empty()) << "links to no page:" << joinedlines(broken);
  std::vector<std::string> unreached;
  for (const auto& [name, html] : all)
    if (!reached.count(name)) unreached.push_back(name);
  EXPECT_TRUE(unreached.empty()) << "pages the contents do not reach:" << joinedlines(unreached);
}

TEST(HelpPages, TheBookListsEveryPage) {
  const std::string book = readhelpfile(htmlfolder / "wxOrvex.hhp");
  std::set<std::string> listed;
  // Without a [FILES] heading find gives npos and substr throws, which fails the test. The text
  // starts at the heading, so the first getline below drops it.
  std::istringstream lines(book.substr(book.find("[FILES]")));
  std::string line;
  std::getline(lines, line);
  // Reads to the end of the book, so [FILES] must stay its last section: lines of a later one
  // would be taken for page names. A carriage return would stay on the name and break the match.
  while (std::getline(lines, line))
    if (!line.empty()) listed.insert(line);
  std::set<std::string> names;
  for (const auto& [name, html] : shippedpages()) names.insert(name);
  // Equal sets mean that neither a page is left out nor a listed name lacks its page.
  EXPECT_EQ(listed, names);
}

TEST(HelpPageCheck, FindsTheFaultsTheViewerWouldShowWithoutAWord) {
  auto page = [](const std::string& body) {
    return "<html>\n<head><title>T</title></head>\n<body>\n" + body + "\n</body>\n</html>\n";
  };
  struct Row {
    std::string body;
    const char* warning;  // "" none
  } rows[] = {
      {"<p>Fine &amp; well: <b>OK</b>, <a href=\"x.htm\">x</a><br></p>", ""},
      {"<ul>\n<li>one</li>\n<li>two</li>\n</ul>", ""},
      {"<p>open", "line 4: <p> is not closed"},
      {"<p><b>bold</p>", "line 4: <b> is not closed before </p>"},
      {"</p>", "line 4: </p> without <p>"},
      {"<p>a < b</p>", "line 4: '<' outside a tag"},
      {"<p>R & D</p>", "line 4: '&' that starts no known entity"},
      {"<p>&nosuch;</p>", "'&' that starts no known entity"},
      {"<p>\xc3\x85ngstr\xc3\xb6m</p>", "a character outside ASCII"},
      {"<p><font color=red>x</font></p>", "<font> is not a tag of the help pages"},
      {"<p><a href=x.htm>x</a></p>", "the value of href not in quotes"},
      {"<li>loose</li>", "<li> outside <ul>"},
      {"<p>one<p>two</p></p>", "<p> inside <p>"},
      {"<b><ul><li>x</li></ul></b>", "<ul> inside <b>"},
      {"<p>x<br></br></p>", "</br> for an empty element"},
      {"<!-- no end", "a comment that is not closed"},
  };
  // The warnings of a body are joined and searched for the expected words, so follow-on warnings
  // are allowed. A row with "" is stricter: it must give none.
  for (const Row& r : rows) {
    std::string all;
    for (const HelpPageWarning& w : checkHelpPage(page(r.body))) all += describeWarning(w) + "\n";
    if (!*r.warning)
      EXPECT_EQ(all, "") << r.body;
    else
      EXPECT_NE(all.find(r.warning), std::string::npos) << r.body << "\ngave:\n" << all;
  }
  // at(0) throws if there is no warning, so a page without a title fails here either way. The
  // missing title must be the first thing reported.
  EXPECT_NE(describeWarning(checkHelpPage("<html><body><p>x</p></body></html>").at(0)).find("no title"),
            std::string::npos);
  EXPECT_FALSE(checkHelpPage("<p>x</p>").empty());  // no html, no body
}

TEST(HelpPageCheck, GivesTheTitleTheTextAndTheLinks) {
  const std::string html =
      "<html><head><title> Bonds &amp;\n Angles </title></head><body>\n<h2>Bonds</h2><p>Up to 2&nbsp;A,"
      " see <a href=\"hidd_input1_bonds.htm\">Bonds</a> and <a href=\"index.htm#top\">the\ncontents</a>."
      "</p><ul><li>one</li><li>two</li></ul></body></html>";
  EXPECT_TRUE(checkHelpPage(html).empty());
  // The blanks at both ends of the title go, and the line break with the blank after it becomes
  // one blank.
  EXPECT_EQ(helpPageTitle(html), "Bonds & Angles");
  // The no-break space stays as its UTF-8 bytes and is not merged with other blanks. The literal
  // is split before the A, because A is a hex digit and would be read as part of the \xa0 escape.
  EXPECT_EQ(helpPageText(html), "Bonds Up to 2\xc2\xa0" "A, see Bonds and the contents. one two");
  // Links come in page order with their "#top" still on; the walk over the pages above cuts it off
  // itself.
  EXPECT_EQ(helpPageLinks(html), (std::vector<std::string>{"hidd_input1_bonds.htm", "index.htm#top"}));
}
