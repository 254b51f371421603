#include "drawing/output/svg_renderer/stylesheets.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "drawing/output/svg_renderer/data_urls.h"
#include "drawing/output/svg_renderer/inflation.h"
#include "platform/base/bounded_reading.h"
#include "platform/pdf/handles.h"

namespace SnapshotLib::SvgRenderer {
namespace {

constexpr std::string_view kTarget = StylesheetHint::kTarget;
constexpr auto npos = std::string_view::npos;

bool isSpace(char c) { return c && std::strchr(" \t\n\r\f", c); }

bool isQuote(char c) { return c == '"' || c == '\''; }

// Moves past white space and comments.
void skipBlank(std::string_view css, size_t& at) {
  while (at < css.size()) {
    if (isSpace(css[at])) {
      ++at;
    } else if (css.substr(at).starts_with("/*")) {
      const size_t end = css.find("*/", at + 2);
      at = end == npos ? css.size() : end + 2;
    } else {
      return;
    }
  }
}

// The character that the backslash at `at` escapes, in UTF-8, moving past it.
std::string unescaped(std::string_view css, size_t& at) {
  ++at;
  size_t digits = 0;
  while (digits < 6 && at + digits < css.size() &&
         std::isxdigit(static_cast<unsigned char>(css[at + digits]))) {
    ++digits;
  }
  if (digits == 0) return at < css.size() ? std::string(1, css[at++]) : std::string();
  auto code = static_cast<gunichar>(std::stoul(std::string(css.substr(at, digits)), nullptr, 16));
  at += digits;
  if (at < css.size() && isSpace(css[at])) ++at;
  if (code == 0 || !g_unichar_validate(code)) code = 0xFFFD;
  char utf8[6];
  return std::string(utf8, g_unichar_to_utf8(code, utf8));
}

// A name, its escapes undone, in lower case as far as it is ASCII.
std::string identifier(std::string_view css, size_t& at) {
  std::string name;
  while (at < css.size()) {
    const auto c = static_cast<unsigned char>(css[at]);
    if (c == '\\') {
      name += unescaped(css, at);
    } else if (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80) {
      name += static_cast<char>(c);
      ++at;
    } else {
      break;
    }
  }
  std::ranges::transform(name, name.begin(), [](unsigned char c) {
    return static_cast<char>(c < 0x80 ? std::tolower(c) : c);
  });
  return name;
}

// A string from its opening quote, its escapes undone; none when a line break cuts it.
std::optional<std::string> quoted(std::string_view css, size_t& at) {
  const char quote = css[at++];
  std::string text;
  while (at < css.size() && css[at] != quote) {
    if (css[at] == '\n') return std::nullopt;
    if (css.substr(at).starts_with("\\\n")) {
      at += 2;
    } else if (css[at] == '\\') {
      text += unescaped(css, at);
    } else {
      text += css[at++];
    }
  }
  ++at;
  return text;
}

// The address in a url() from after its parenthesis.
std::optional<std::string> urlAddress(std::string_view css, size_t& at) {
  const auto skipSpace = [&] {
    while (at < css.size() && isSpace(css[at])) ++at;
  };
  skipSpace();
  std::optional<std::string> address;
  if (at < css.size() && isQuote(css[at])) {
    address = quoted(css, at);
  } else {
    address.emplace();
    while (at < css.size() && css[at] != ')' && !isSpace(css[at])) {
      if (isQuote(css[at]) || css[at] == '(') return std::nullopt;
      *address += css[at] == '\\' ? unescaped(css, at) : std::string(1, css[at++]);
    }
  }
  skipSpace();
  if (at < css.size() && css[at++] != ')') return std::nullopt;
  return address;
}

// The address that an @import names, from after its keyword; none when librsvg would not read the
// rule, such as one with a media query.
std::optional<std::string> importedAt(std::string_view css, size_t& at) {
  skipBlank(css, at);
  std::optional<std::string> address;
  if (at < css.size() && isQuote(css[at])) {
    address = quoted(css, at);
  } else if (identifier(css, at) == "url" && at < css.size() && css[at] == '(') {
    address = urlAddress(css, ++at);
  }
  skipBlank(css, at);
  if (at < css.size() && css[at] != ';' && css[at] != '}') return std::nullopt;
  return address;
}

// The addresses that the @import rules at the top level of a stylesheet name, first come first.
std::vector<std::string> importsIn(std::string_view css) {
  std::vector<std::string> found;
  int depth = 0;
  for (size_t at = 0; at < css.size();) {
    const char c = css[at];
    if (css.substr(at).starts_with("/*")) {
      skipBlank(css, at);
    } else if (isQuote(c)) {
      static_cast<void>(quoted(css, at));
    } else if (c == '\\') {
      static_cast<void>(unescaped(css, at));
    } else {
      ++at;
      if (c == '{' || c == '}') depth = std::max(0, depth + (c == '{' ? 1 : -1));
      if (c != '@' || depth > 0 || identifier(css, at) != "import") continue;
      if (auto address = importedAt(css, at)) found.push_back(std::move(*address));
    }
  }
  return found;
}

// The name without its namespace prefix.
std::string_view localName(std::string_view name) { return name.substr(name.find(':') + 1); }

struct Search {
  std::vector<std::string> found;
  std::set<std::string, std::less<>> seen;
  size_t budget = platform::kLargestPictureBytes;  // of stylesheets in data URLs still to read
  int styles = 0;                                  // style elements open
  std::string css;                                 // of the style element read
};

// Names an address outside the document once, and follows one that a data URL holds for as long as
// the budget lasts, so that stylesheets nested in one another cost no more than a picture may hold.
void follow(Search& search, std::vector<std::string> addresses) {
  std::ranges::reverse(addresses);  // taken from the back
  while (!addresses.empty()) {
    std::string address = std::move(addresses.back());
    addresses.pop_back();
    if (const std::optional<std::string> css = dataIn(address)) {
      if (css->size() > search.budget) continue;
      search.budget -= css->size();
      std::vector<std::string> imports = importsIn(*css);
      addresses.insert(addresses.end(), std::make_move_iterator(imports.rbegin()),
                       std::make_move_iterator(imports.rend()));
    } else if (search.seen.insert(address).second) {
      search.found.push_back(std::move(address));
    }
  }
}

// The pseudo-attributes of a processing instruction, read as the attributes of an element.
std::map<std::string, std::string> pseudoAttributes(std::string_view data) {
  static const GMarkupParser kParser{[](GMarkupParseContext*, const gchar*, const gchar** names,
                                        const gchar** values, gpointer found, GError**) {
                                       auto& attributes =
                                           *static_cast<std::map<std::string, std::string>*>(found);
                                       for (; *names; ++names, ++values)
                                         attributes.emplace(*names, *values);
                                     },
                                     nullptr, nullptr, nullptr, nullptr};
  std::map<std::string, std::string> attributes;
  const platform::Handle<GMarkupParseContext, g_markup_parse_context_free> context(
      g_markup_parse_context_new(&kParser, GMarkupParseFlags{}, &attributes, nullptr));
  const std::string element = "<i " + std::string(data) + "/>";
  g_markup_parse_context_parse(context.get(), element.data(), std::ssize(element), nullptr);
  return attributes;
}

// librsvg reads a stylesheet that is for CSS and not an alternate one.
void readInstruction(std::string_view text, Search& search) {
  if (!text.starts_with("<?") || !text.ends_with("?>")) return;
  text = text.substr(2, text.size() - 4);
  if (!text.starts_with(kTarget) || text.size() == kTarget.size() ||
      !isSpace(text[kTarget.size()])) {
    return;
  }
  const auto attributes = pseudoAttributes(text.substr(kTarget.size()));
  const auto value = [&](const std::string& name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::nullopt : std::optional(found->second);
  };
  const auto href = value("href");
  if (!href || value("type") != "text/css" || value("alternate").value_or("no") != "no") return;
  follow(search, {*href});
}

}  // namespace

void StylesheetHint::look(std::string_view piece) {
  const auto lookIn = [&](std::string_view text) {
    const auto follows = [&](char mark, std::string_view next) {
      for (size_t at = text.find(mark); at != npos && at + 1 < text.size();
           at = text.find(mark, at + 1)) {
        if (next.find(text[at + 1]) != npos) return true;
      }
      return false;
    };
    target_ = target_ || text.find(kTarget) != npos;
    // A character reference may stand for any character of a rule.
    atRule_ = atRule_ || follows('@', "iI\\") || follows('&', "#");
    for (size_t at = text.find("style"); !style_ && at != npos; at = text.find("style", at + 1)) {
      style_ = at > 0 && (text[at - 1] == '<' || text[at - 1] == ':');
    }
  };
  const std::string across = tail_ + std::string(piece.substr(0, kKept));
  lookIn(across);
  lookIn(piece);
  tail_ = piece.size() >= kKept ? std::string(piece.substr(piece.size() - kKept))
                                : across.substr(across.size() - std::min(across.size(), kKept));
}

std::vector<std::string> outsideStylesheetsIn(std::string_view svg) {
  static const GMarkupParser kParser{
      [](GMarkupParseContext*, const gchar* element, const gchar**, const gchar**, gpointer found,
         GError**) {
        auto& search = *static_cast<Search*>(found);
        if (localName(element) == "style" && search.styles++ == 0) search.css.clear();
      },
      [](GMarkupParseContext*, const gchar* element, gpointer found, GError**) {
        auto& search = *static_cast<Search*>(found);
        if (localName(element) == "style" && --search.styles == 0) {
          follow(search, importsIn(search.css));
        }
      },
      [](GMarkupParseContext*, const gchar* text, gsize length, gpointer found, GError**) {
        auto& search = *static_cast<Search*>(found);
        if (search.styles > 0) search.css.append(text, length);
      },
      [](GMarkupParseContext*, const gchar* text, gsize length, gpointer found, GError**) {
        readInstruction({text, length}, *static_cast<Search*>(found));
      },
      nullptr};
  Search search;
  const platform::Handle<GMarkupParseContext, g_markup_parse_context_free> context(
      g_markup_parse_context_new(&kParser, G_MARKUP_TREAT_CDATA_AS_TEXT, &search, nullptr));
  bool readable = true;
  const auto read = [&](std::string_view text) {
    readable = readable &&
               g_markup_parse_context_parse(context.get(), text.data(), std::ssize(text), nullptr);
  };
  if (isCompressed(svg)) {
    inflate(svg, read);  // piece by piece, as the check of its length did
  } else {
    read(svg);
  }
  return std::move(search.found);
}

}  // namespace SnapshotLib::SvgRenderer
