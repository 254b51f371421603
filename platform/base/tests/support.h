#pragma once

#include <sys/resource.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <random>
#include <string>
#include <string_view>

// Test helpers for every folder.
namespace platform::test {

// Leaves the process no memory to map, and none free in what it has mapped: large pieces first,
// then each small size, which the allocator keeps free blocks of apart.
inline void useUpMemory() {
  rlimit bound{};
  getrlimit(RLIMIT_AS, &bound);
  bound.rlim_cur = 0;
  setrlimit(RLIMIT_AS, &bound);
  // Held where the compiler must assume that they are used, so that it keeps every call.
  static void* volatile taken = nullptr;
  const auto takeAll = [&](size_t size) {
    while (void* block = std::malloc(size)) {
      *static_cast<void**>(block) = taken;
      taken = block;
    }
  };
  for (size_t size = size_t{1} << 20; size > 1024; size /= 2) takeAll(size);
  for (size_t size = 1024; size >= sizeof(void*); size -= sizeof(void*)) takeAll(size);
}

// Switches the C and C++ locales, and the user's, to one with a decimal comma while it lives.
// LOCPATH leads to the place where the build puts that locale.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    setenv("LC_ALL", kName, 1);
    std::setlocale(LC_ALL, kName);
    std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    if (*std::localeconv()->decimal_point != ',')
      throw std::runtime_error(std::string("No locale ") + kName);
  }
  ~DecimalCommaLocale() {
    unsetenv("LC_ALL");
    std::locale::global(std::locale::classic());
  }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";

  struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
};

// The text with a few bytes changed, dropped or repeated, or with its end cut off.
inline std::string mutate(std::string text, std::mt19937& random) {
  constexpr std::string_view kSyntax = "{}[]:,\"'`\\/*-+.0eEx \n";
  for (unsigned edits = 1 + random() % 4; edits > 0 && !text.empty(); --edits) {
    const size_t at = random() % text.size();
    const size_t span = 1 + random() % 12;
    const unsigned kind = random() % 9;
    if (kind < 2) {
      text[at] = static_cast<char>(random());
    } else if (kind < 4) {
      text.insert(at, 1, kSyntax[random() % kSyntax.size()]);
    } else if (kind < 6) {
      text.erase(at, span);
    } else if (kind < 8) {
      text.insert(random() % text.size(), text.substr(at, span));
    } else {
      text.resize(at);
    }
  }
  return text;
}

}  // namespace platform::test
