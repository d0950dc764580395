// The skip test of the combine and Print: program, image and archive files
// are passed over without a word, by their extension or by the first bytes
// of their content.
#pragma once
#include <cstddef>
#include <string_view>

namespace zent::app {

// True when a file of this extension (with its dot, upper case as listed) is
// to be processed: it is none of .EXE .COM .OVR .BIN .TPU .OBJ .PCX .GIF.
bool ProcessExtension(std::string_view extension);

// The extension (from the last "." of the name part, at most 4 characters
// with the dot) of a tagged name, as the combine and Print split it.
std::string_view ExtensionOf(std::string_view name);

// How many bytes from a file's start the signature test looks at.
constexpr size_t kSignatureBytes = 8;

// True when a file starting with these bytes is a program, image or archive:
// ELF, PNG, JPEG, GIF, PDF, gzip, bzip2, xz, zstd, zip or 7z.
bool HasBinarySignature(std::string_view firstBytes);

// The content test of a file of the run's DOS path, for a caller that has
// not opened it yet: true when it is to be processed. A file that cannot be
// read is processed, so that opening it reports the failure as usual.
bool ProcessContent(std::string_view path);

}  // namespace zent::app
