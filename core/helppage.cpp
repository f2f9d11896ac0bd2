// Help pages: one pass over the markup that checks it, and the title, text and links of a page.
#include "core/helppage.h"

#include <cctype>
#include <cstring>

namespace {

// ---- the markup the pages may use

// Entities of HTML 4 that the pages use (the viewer's widget knows them all); code points.
struct Entity {
  // Written without '&' and ';' and compared with its case: "Aring" and "aring" are two entries.
  const char* name;
  unsigned code;
};
// A name missing from this table makes readentity fail; the page then gets a warning and the '&'
// stays in the text as it is.
const Entity entities[] = {
    {"amp", 38},      {"lt", 60},       {"gt", 62},      {"quot", 34},    {"nbsp", 160},   {"deg", 176},
    {"plusmn", 177},  {"times", 215},   {"minus", 8722}, {"micro", 181},  {"middot", 183}, {"Aring", 197},
    {"aring", 229},   {"auml", 228},    {"ouml", 246},   {"uuml", 252},   {"eacute", 233}, {"ndash", 8211},
    {"mdash", 8212},  {"le", 8804},     {"ge", 8805},    {"sup2", 178},   {"sup3", 179},   {"frac12", 189},
    {"alpha", 945},   {"beta", 946},    {"gamma", 947},  {"theta", 952},  {"lambda", 955}, {"mu", 956},
    {"pi", 960},      {"sigma", 963},   {"phi", 966},    {"omega", 969},  {"rarr", 8594},  {"larr", 8592},
    {"hellip", 8230}, {"copy", 169},    {"ne", 8800},    {"asymp", 8776}, {"radic", 8730}, {"infin", 8734},
};

// The kind decides the checks and the spacing: a block may not lie in a phrase or paragraph, an
// inlinetext tag does not part words, and an empty one never goes on the stack of open elements.
enum class Kind { structure, block, listitem, inlinetext, empty };
struct Tag {
  const char* name;
  Kind kind;
  const char* parents;  // "" anywhere; else the elements it must lie directly in, blank-separated
};
const Tag tags[] = {
    {"html", Kind::structure, ""},  {"head", Kind::structure, "html"},  {"title", Kind::structure, "head"},
    {"body", Kind::structure, "html"},
    {"h1", Kind::block, ""},        {"h2", Kind::block, ""},            {"h3", Kind::block, ""},
    {"h4", Kind::block, ""},        {"p", Kind::block, ""},             {"ul", Kind::block, ""},
    {"ol", Kind::block, ""},        {"dl", Kind::block, ""},            {"pre", Kind::block, ""},
    {"table", Kind::block, ""},     {"blockquote", Kind::block, ""},    {"div", Kind::block, ""},
    {"li", Kind::listitem, "ul ol"}, {"dt", Kind::listitem, "dl"},      {"dd", Kind::listitem, "dl"},
    {"tr", Kind::listitem, "table"}, {"td", Kind::listitem, "tr"},      {"th", Kind::listitem, "tr"},
    {"a", Kind::inlinetext, ""},    {"b", Kind::inlinetext, ""},        {"i", Kind::inlinetext, ""},
    {"em", Kind::inlinetext, ""},   {"strong", Kind::inlinetext, ""},   {"code", Kind::inlinetext, ""},
    {"tt", Kind::inlinetext, ""},   {"sub", Kind::inlinetext, ""},      {"sup", Kind::inlinetext, ""},
    {"u", Kind::inlinetext, ""},    {"small", Kind::inlinetext, ""},    {"big", Kind::inlinetext, ""},
    {"br", Kind::empty, ""},        {"hr", Kind::empty, ""},            {"img", Kind::empty, ""},
};

// The comparison is exact, so callers pass names already lower-cased by markup(). Null means the
// tag is unknown.
const Tag* findtag(const std::string& name) {
  for (const Tag& t : tags)
    if (name == t.name) return &t;
  return nullptr;
}

// Compares whole words: "l" is not found in "ul ol". An empty list holds nothing, so a caller for
// whom "" means anywhere has to test for that first.
bool inlist(const char* list, const std::string& name) {
  for (const char* p = list; *p;) {
    const char* end = std::strchr(p, ' ');
    const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
    if (name.size() == n && name.compare(0, n, p, n) == 0) return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

// Code 176 gives two bytes: 0xC0 | 2 = 0xC2, then 0x80 | 0x30 = 0xB0. The range is not checked
// here; readentity refuses surrogates and codes above 0x10FFFF beforehand.
void appendutf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The entity at `at` (which holds '&'): its code point and length, or false.
bool readentity(const std::string& s, std::size_t at, unsigned& code, std::size_t& length) {
  const std::size_t semi = s.find(';', at);
  // At most 11 characters may stand between '&' and ';', so a bare '&' is not paired with a
  // semicolon much further on.
  if (semi == std::string::npos || semi - at > 12) return false;
  const std::string body = s.substr(at + 1, semi - at - 1);
  // Set before the entity is known to be good; length and code mean something only when the result
  // is true.
  length = semi - at + 1;
  if (body.size() > 1 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    code = 0;
    for (char c : digits) {
      // A hex letter counts from 10, so "&#xB0;" gives 11 * 16 + 0 = 176. In a decimal number a
      // letter gives -1 and the entity is refused.
      const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(c))
                        ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                        : -1;
      if (d < 0) return false;
      code = code * (hex ? 16 : 10) + static_cast<unsigned>(d);
      // Testing after each digit also keeps the sum from overflowing: the next step starts from
      // 0x10FFFF at most, and sixteen times that still fits 32 bits.
      if (code > 0x10FFFF) return false;
    }
    // Control codes are refused even as numbers, tab and newline included, and so are the
    // surrogates 0xD800 to 0xDFFF, which are no characters.
    return code >= 32 && !(code >= 0xD800 && code < 0xE000);
  }
  for (const Entity& e : entities)
    if (body == e.name) {
      code = e.code;
      return true;
    }
  return false;
}

// ---- one pass over the page

struct Attribute {
  std::string name, value;
};

struct Element {
  std::string name;
  // Line on which the start tag begins; a missing end tag is reported there.
  int line;
};

// Walks the page once; the checks, the title, the text and the links are all taken from it.
class PageReader {
 public:
  // The whole pass runs in the constructor, after the members below have their initial values, so
  // the results are complete once the object exists.
  explicit PageReader(const std::string& html) : s_(html) { run(); }

  // In the order found, not sorted by line: elements still open at the end of the page come late
  // with the lines of their start tags.
  std::vector<HelpPageWarning> warnings;
  std::string title, text;
  std::vector<std::string> links;

 private:
  void warn(int line, const std::string& what) { warnings.push_back({line, what}); }

  bool inside(const char* name) const {
    for (const Element& e : open_)
      if (e.name == name) return true;
    return false;
  }

  // Title text is collected apart and does not enter the page text. Other text outside the body is
  // dropped, silently when blank, since that is only layout between tags.
  void addtext(const std::string& piece) {
    std::string& target = intitle_ ? titleraw_ : text;
    if (!intitle_ && !inside("body")) {
      for (char c : piece)
        if (!std::isspace(static_cast<unsigned char>(c))) {
          warn(line_, "text outside <body>");
          break;
        }
      return;
    }
    target += piece;
  }

  // Each branch moves i on by at least one character, so broken markup cannot stall the loop.
  // Newlines in plain text are counted here, those within markup by countlines().
  void run() {
    std::size_t i = 0;
    while (i < s_.size()) {
      // Unsigned, so that bytes from 0x80 up compare as such where char is signed.
      const unsigned char c = static_cast<unsigned char>(s_[i]);
      if (c == '<') {
        i = markup(i);
      } else if (c == '&') {
        unsigned code = 0;
        std::size_t length = 0;
        if (readentity(s_, i, code, length)) {
          std::string decoded;
          appendutf8(decoded, code);
          addtext(decoded);
          i += length;
        } else {
          warn(line_, "'&' that starts no known entity");
          addtext("&");
          ++i;
        }
      } else {
        if (c == '\n') ++line_;
        if (c >= 0x80) {
          warn(line_, "a character outside ASCII (write it as an entity)");
        } else if (c < 32 && c != '\n' && c != '\r' && c != '\t') {
          warn(line_, "a control character");
        }
        addtext(std::string(1, static_cast<char>(c)));
        ++i;
      }
    }
    // What is left on the stack never met its end tag; the outermost element is reported first.
    for (const Element& e : open_) warn(e.line, "<" + e.name + "> is not closed");
    if (!sawhtml_) warn(1, "no <html> element");
    if (!sawbody_) warn(line_, "no <body> element");
    // Blanks may come from several pieces and tags in a row, so collapsing waits until everything
    // is collected. A title of blanks alone becomes empty and counts as none.
    title = collapse(titleraw_);
    if (title.empty()) warn(1, "no title");
    text = collapse(text);
  }

  // A blank is only noted and then written before the next visible character, which drops those at
  // both ends: "  a \n b " gives "a b".
  static std::string collapse(const std::string& raw) {
    std::string out;
    bool blank = false;
    for (char c : raw) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        blank = !out.empty();
        continue;
      }
      if (blank) out += ' ';
      blank = false;
      out += c;
    }
    return out;
  }

  void countlines(std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < s_.size(); ++k)
      if (s_[k] == '\n') ++line_;
  }

  // Markup at `i` ('<'); returns the position after it.
  std::size_t markup(std::size_t i) {
    if (s_.compare(i, 4, "<!--") == 0) {
      // Searching from i + 4 keeps the dashes of the opening from serving as the end, so "<!-->"
      // is still open.
      const std::size_t end = s_.find("-->", i + 4);
      if (end == std::string::npos) {
        warn(line_, "a comment that is not closed");
        // Counted after the warning, which thus names the line where the comment starts. The rest
        // of the page is skipped as part of it.
        countlines(i, s_.size());
        return s_.size();
      }
      countlines(i, end);
      return end + 3;
    }
    const bool closing = i + 1 < s_.size() && s_[i + 1] == '/';
    const std::size_t namestart = i + (closing ? 2 : 1);
    if (namestart >= s_.size() || !std::isalpha(static_cast<unsigned char>(s_[namestart]))) {
      // Anything starting with "<!" that is not a comment is skipped up to the next '>', its
      // content unchecked. Without a '>' it falls through to the warning.
      if (!closing && namestart < s_.size() && s_[namestart] == '!') {  // <!DOCTYPE ...>
        const std::size_t end = s_.find('>', i);
        if (end != std::string::npos) {
          countlines(i, end);
          return end + 1;
        }
      }
      warn(line_, "'<' outside a tag (write it as &lt;)");
      addtext("<");
      // Only the '<' is used up; what follows is read again as ordinary text, so "a < b" keeps all
      // its characters.
      return i + 1;
    }
    const std::size_t end = s_.find('>', i);
    const std::size_t next = s_.find('<', i + 1);
    // In "<b <i>" the first '<' becomes text and reading resumes right behind it, so "<i>" is
    // still seen as a tag.
    if (end == std::string::npos || (next != std::string::npos && next < end)) {
      warn(line_, "a tag without its '>'");
      addtext("<");
      return i + 1;
    }
    // Kept because countlines() moves line_ to the end of a tag that spans lines, while its
    // warnings should name the start.
    const int line = line_;
    std::string inner = s_.substr(namestart, end - namestart);
    countlines(i, end);
    std::size_t k = 0;
    std::string name;
    while (k < inner.size() && std::isalnum(static_cast<unsigned char>(inner[k])))
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(inner[k++])));
    if (closing) {
      while (k < inner.size() && std::isspace(static_cast<unsigned char>(inner[k]))) ++k;
      // Blanks after the name are fine. Anything else is warned about, but the tag still closes
      // its element.
      if (k != inner.size()) warn(line, "</" + name + "> with more than its name");
      endtag(name, line);
    } else {
      std::vector<Attribute> attributes;
      bool selfclosed = false;
      readattributes(inner.substr(k), line, attributes, selfclosed);
      starttag(name, line, attributes, selfclosed);
    }
    return end + 1;
  }

  // Stops at the first malformed attribute; those read before it stay in out and are still used by
  // starttag().
  void readattributes(const std::string& a, int line, std::vector<Attribute>& out, bool& selfclosed) {
    std::size_t k = 0;
    for (;;) {
      while (k < a.size() && std::isspace(static_cast<unsigned char>(a[k]))) ++k;
      if (k >= a.size()) return;
      // Only a slash at the very end counts as self-closing; elsewhere it yields an empty
      // attribute name and the warning below.
      if (a[k] == '/' && k + 1 == a.size()) {
        selfclosed = true;
        return;
      }
      Attribute at;
      while (k < a.size() && (std::isalnum(static_cast<unsigned char>(a[k])) || a[k] == '-'))
        at.name += static_cast<char>(std::tolower(static_cast<unsigned char>(a[k++])));
      // Refuses a bare name such as "nowrap", and also a blank between the name and its '='.
      if (at.name.empty() || k >= a.size() || a[k] != '=') {
        warn(line, "an attribute that is not name=\"value\"");
        return;
      }
      ++k;
      if (k >= a.size() || (a[k] != '"' && a[k] != '\'')) {
        warn(line, "the value of " + at.name + " not in quotes");
        return;
      }
      const char quote = a[k++];
      // The value ends at the same kind of quote that opened it, so it may contain the other kind.
      const std::size_t close = a.find(quote, k);
      if (close == std::string::npos) {
        warn(line, "the value of " + at.name + " without its closing quote");
        return;
      }
      at.value = a.substr(k, close - k);
      k = close + 1;
      // A repeated attribute is reported but kept: two href values give two links.
      for (const Attribute& seen : out)
        if (seen.name == at.name) warn(line, "attribute " + at.name + " given twice");
      out.push_back(at);
    }
  }

  // Apart from an unknown or self-closed tag, a misplaced element is still opened after its
  // warnings, so that its end tag finds its partner.
  void starttag(const std::string& name, int line, const std::vector<Attribute>& attributes, bool selfclosed) {
    const Tag* tag = findtag(name);
    if (!tag) {
      warn(line, "<" + name + "> is not a tag of the help pages");
      return;
    }
    if (name == "html") {
      if (sawhtml_ || !open_.empty()) warn(line, "<html> inside the page");
      sawhtml_ = true;
    } else if (open_.empty()) {
      warn(line, "<" + name + "> outside <html>");
    }
    if (name == "body") sawbody_ = true;
    const std::string parent = open_.empty() ? "" : open_.back().name;
    // Only the directly enclosing element counts: a td straight in a table is reported as outside
    // tr. Of several allowed parents the message names the first, "ul" for li.
    if (*tag->parents && !inlist(tag->parents, parent))
      warn(line, "<" + name + "> outside <" + std::string(tag->parents).substr(0, std::string(tag->parents).find(' ')) +
                     ">");
    // A paragraph or a phrase holds no block (the widget would end it there, as browsers do).
    if (tag->kind == Kind::block || name == "hr") {
      // Searched from the outermost element inwards and left at the first hit, so one tag gives
      // one such warning however deep the nesting.
      for (const Element& e : open_) {
        const Tag* outer = findtag(e.name);
        if (outer && (outer->kind == Kind::inlinetext || e.name == "p")) {
          warn(line, "<" + name + "> inside <" + e.name + ">");
          break;
        }
      }
    }
    if ((tag->kind == Kind::block || tag->kind == Kind::inlinetext || tag->kind == Kind::listitem) &&
        !inside("body"))
      warn(line, "<" + name + "> outside <body>");
    if (name == "a") {
      bool target = false;
      for (const Attribute& at : attributes) {
        if (at.name == "href") {
          links.push_back(at.value);
          target = true;
        }
        // An anchor with only a name is a place to jump to: it is accepted but adds no link.
        if (at.name == "name") target = true;
      }
      if (!target) warn(line, "<a> without href or name");
    }
    // Set before the test below, so the title's own start tag adds no blank to the page text.
    if (name == "title") intitle_ = true;
    // Blocks and line breaks part the words on both sides.
    if (tag->kind != Kind::inlinetext && !intitle_) text += ' ';
    // Not put on the stack, as no end tag will come; "<br>" and "<br/>" are thus treated alike.
    if (tag->kind == Kind::empty) return;
    if (selfclosed) {
      warn(line, "<" + name + "/> for an element that needs its end tag");
      return;
    }
    open_.push_back({name, line});
  }

  void endtag(const std::string& name, int line) {
    const Tag* tag = findtag(name);
    if (!tag) {
      warn(line, "</" + name + "> is not a tag of the help pages");
      return;
    }
    if (tag->kind == Kind::empty) {
      warn(line, "</" + name + "> for an empty element");
      return;
    }
    // Ends as the position, counted from 1, of the innermost open element of that name, or 0 if
    // there is none. With html, body, p, b open, "</p>" gives 3: b is reported as unclosed and two
    // elements remain.
    std::size_t depth = open_.size();
    while (depth > 0 && open_[depth - 1].name != name) --depth;
    if (depth == 0) {
      // A stray end tag leaves the stack as it was.
      warn(line, "</" + name + "> without <" + name + ">");
      return;
    }
    for (std::size_t k = open_.size(); k > depth; --k)
      warn(open_[k - 1].line, "<" + open_[k - 1].name + "> is not closed before </" + name + ">");
    open_.resize(depth - 1);
    if (name == "title") intitle_ = false;
    if (tag->kind != Kind::inlinetext && !intitle_) text += ' ';
  }

  const std::string& s_;
  int line_ = 1;
  // Outermost first; back() is the element that directly encloses whatever is read next.
  std::vector<Element> open_;
  bool sawhtml_ = false, sawbody_ = false, intitle_ = false;
  std::string titleraw_;
};

}  // namespace

// This and the title, text and links functions each make a full pass of their own, so a caller
// wanting several results reads the page several times.
std::vector<HelpPageWarning> checkHelpPage(const std::string& html) { return PageReader(html).warnings; }

std::string describeWarning(const HelpPageWarning& warning) {
  return "line " + std::to_string(warning.line) + ": " + warning.text;
}

std::string helpPageTitle(const std::string& html) { return PageReader(html).title; }

// Faulty markup does not stop the pass: the text is returned whatever the warnings, which only
// checkHelpPage hands out.
std::string helpPageText(const std::string& html) { return PageReader(html).text; }

std::vector<std::string> helpPageLinks(const std::string& html) { return PageReader(html).links; }
