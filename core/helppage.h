// The help pages as the viewer reads them: the checks a page must pass to show as written
// (the viewer's HTML widget forgives any markup and shows a damaged page without a word),
// and what a page holds for the reader: its title, its visible text and its links.
#pragma once
#include <string>
#include <vector>

struct HelpPageWarning {
  int line;  // 1-based line of the page
  std::string text;
};

// Parses `html` as the viewer's pages are written: a plain ASCII file (other characters as
// entities), an <html> element with a <head> holding a non-empty <title>, and a <body>;
// only the tags of the viewer's HTML widget that the pages use, each element closed in the
// order opened (but the empty ones: br, hr, img); attribute values in quotes; "&" only in an
// entity the widget knows and "<" only in a tag. Returns one warning per fault, in order.
std::vector<HelpPageWarning> checkHelpPage(const std::string& html);

// "line 3: <b> is not closed", as the viewer writes a warning.
std::string describeWarning(const HelpPageWarning& warning);

// The text of the <title> element, entities decoded; "" when there is none.
std::string helpPageTitle(const std::string& html);

// The text a reader sees: tags dropped, entities decoded, each run of white space one blank.
std::string helpPageText(const std::string& html);

// The targets of the page's <a href="..."> links, in order, as written.
std::vector<std::string> helpPageLinks(const std::string& html);
