/*
 * Splits an upper-cased list spec at its first blank into the mask and the options, and looks for
 * each option word anywhere in the options. Without a blank the whole text is the mask and the
 * options keep their defaults.
 */
#include "filelist/list_settings.h"

#include <string>

#include "runtime/cp437_case.h"

namespace zent::filelist {

namespace {
bool Has(std::string_view options, std::string_view word) { return options.find(word) != std::string_view::npos; }

// The value of SEED=: leading blanks dropped, cut at its first blank.
std::string SeedValue(std::string_view options) {
  constexpr std::string_view kSeed = "SEED=";
  size_t at = options.find(kSeed);
  if (at == std::string_view::npos) return {};
  // Blanks after the equals sign go first, or the cut below would leave an empty value: "SEED=
  // ABC NORMAL" gives "ABC".
  std::string value = runtime::TrimLeft(options.substr(at + kSeed.size()));
  size_t blank = value.find(' ');
  if (blank != std::string::npos) value.resize(blank);
  return value;
}
}  // namespace

ListSettings ParseListSpec(std::string_view spec) {
  ListSettings settings;
  // The cut comes before the trim, so leading blanks count towards the capacity.
  std::string text = runtime::UpperCase(runtime::Trim(spec.substr(0, std::min(spec.size(), kListSpecCapacity))));
  size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    settings.mask = text;
  } else {
    settings.mask = std::string_view(text).substr(0, blank);
    std::string_view options = std::string_view(text).substr(blank + 1);
    settings.noExtension = Has(options, "NOEXTENSION");
    if (Has(options, "READONLY")) settings.attrMask |= 0x01;
    if (Has(options, "HIDDEN")) settings.attrMask |= 0x02;
    if (Has(options, "SYSTEM")) settings.attrMask |= 0x04;
    if (Has(options, "DIRECTORY")) settings.attrMask |= 0x10;
    // Replaces the bits gathered above; 0x3F contains each of them.
    if (Has(options, "ANYFILE")) settings.attrMask = 0x3F;
    settings.normalFiles = Has(options, "NORMAL");
    settings.showSizeDate = Has(options, "SIZE&DATE");
    settings.addDirectories = Has(options, "ADDDIRECTORIES");
    settings.seed = SeedValue(options);
  }
  if (settings.noExtension) {
    // "*.TXT" saves ".TXT"; a mask without a dot saves an empty text.
    size_t dot = settings.mask.view().find('.');
    settings.savedExtension = dot == std::string_view::npos ? std::string_view() : settings.mask.view().substr(dot);
  }
  return settings;
}

}  // namespace zent::filelist
