// The program's DOS environment block: NAME=value entries, each ending in a
// NUL, an empty entry ending the list, then the 16-bit string count (1) and
// the program's own path with its NUL, padded with zeros to whole paragraphs.
// It is built from the host environment at first use (PATH as DOS paths, a
// COMSPEC made from the user's shell when the host has none) and lives in the
// current machine, so each run starts from the host environment again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zent::platform {

// The value of a variable in the current block (names match exactly, as in a
// block written by DOS); empty when unset.
std::string GetEnv(std::string_view name);

// The value of a variable in the host environment the machine started from
// (its configured entries, else the process's); empty when unset. For what
// belongs to the host side alone, such as where the user keeps settings.
std::string GetHostEnv(std::string_view name);

// The current block, all of it (its size is EnvironmentSize()).
std::span<const uint8_t> EnvironmentBlock();

// The block's size in bytes: its memory block's paragraph count x 16.
size_t EnvironmentSize();

// Installs a new block as the program's environment (what pointing PSP:2Ch at
// it does). The bytes are copied; the size is rounded up to whole paragraphs.
void SetEnvironmentBlock(std::span<const uint8_t> block);

// --- Block layout, shared by whoever builds or reads blocks ---

// The entries of a block in order, up to the empty entry (or the block's end).
std::vector<std::string> EnvironmentEntries(std::span<const uint8_t> block);

// The program path that follows the string count; empty when the block has none.
std::string EnvironmentProgramPath(std::span<const uint8_t> block);

// A block in DOS layout of these entries and this program path, padded to
// whole paragraphs.
std::vector<uint8_t> BuildEnvironmentBlock(const std::vector<std::string>& entries, std::string_view programPath);

// The entries the block is built from at start: the host entries with PATH
// made of the DOS paths of its directories that lie on a drive (joined by
// ";"), a host COMSPEC naming a host file as its DOS path, and when the host
// has no COMSPEC one naming $SHELL (else /bin/sh) when that lies on a drive.
std::vector<std::string> DosEntriesOfHost(const std::vector<std::string>& hostEntries);

// The name before "=" of an entry.
std::string_view EntryName(std::string_view entry);

}  // namespace zent::platform
