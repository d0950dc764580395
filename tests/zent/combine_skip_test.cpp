// The skip test: the eight program and picture extensions exactly, and
// files whose first bytes show a program, image or archive, whatever their
// name; every other file is joined.
#include <gtest/gtest.h>

#include "combine_test_support.h"
#include "zent/print_files.h"
#include "zent/printer.h"
#include "zent/skip_test.h"

namespace zent::app {
namespace {

using namespace std::string_literals;

// clang-format off
// Host name, content, whether it is joined.
const struct SkipCase { const char* name; std::string content; bool joined; } kSkipCases[] = {
    {"A.EXE", "MZ text", false},           {"B.COM", "text", false},   {"C.OVR", "text", false},
    {"D.BIN", "text", false},              {"E.TPU", "text", false},   {"F.OBJ", "text", false},
    {"G.PCX", "text", false},              {"H.GIF", "text", false},
    // Leading parts of those extensions are other extensions: a C source, a
    // Pascal file, a pkg-config file are text.
    {"NOTES.C", "int main;", true},        {"N.O", "o", true},         {"N.P", "p", true},
    {"N.T", "t", true},                    {"N.B", "b", true},         {"N.E", "e", true},
    {"N.G", "g", true},                    {"ZLIB.PC", "prefix=/usr", true}, {"main.c", "return 0;", true},
    {"NOEXT", "plain", true},
    // Signatures, under names that say nothing.
    {"PROGRAM", "\x7F" "ELF\x02\x01\x01", false},     {"IMAGE.DAT", "\x89PNG\r\n\x1A\n....", false},
    {"PHOTO", "\xFF\xD8\xFF\xE0JFIF", false},       {"ANIM.TXT", "GIF89a..", false},
    {"OLD.TXT", "GIF87a..", false},                  {"PAPER", "%PDF-1.7\n", false},
    {"LOG.GZ", "\x1F\x8B\x08\x00"s, false},          {"DATA.BZ2", "BZh91AY&SY", false},
    {"EMPTY.BZ2", "BZh9\x17\x72\x45\x38\x50\x90"s, false},
    {"DATA.XZ", "\xFD" "7zXZ\0\0"s, false},          {"DATA.ZST", "\x28\xB5\x2F\xFD\x00"s, false},
    {"PACK.ZIP", "PK\x03\x04\x14\x00"s, false},      {"NONE.ZIP", "PK\x05\x06\0\0"s, false},
    {"SPLIT.ZIP", "PK\x07\x08"s, false},             {"PACK.7Z", "7z\xBC\xAF\x27\x1C\x00"s, false},
    // Text that only begins like a signature is text.
    {"BZ.TXT", "BZh is a prefix", true},            {"PK.TXT", "PK fire", true},
    {"GIF.TXT", "GIF88a is no GIF", true},          {"ELF.TXT", "ELF stories", true},
};
// clang-format on

// Every case in a directory of its own, tagged alone: joined or not.
TEST(CombineSkip, ExactExtensionsAndSignatures) {
  for (const SkipCase& c : kSkipCases) {
    testing::ScriptedRun run;
    PrepareCombine();
    run.WriteFile(c.name, c.content);
    // The list holds the one file; the output is new.
    TagAndConfirm(run.script(), 1);
    Combine();
    EXPECT_TRUE(run.script().ScriptEmpty()) << c.name;
    std::string joined = run.ReadFile("OUT.TXT");
    EXPECT_EQ(!joined.empty(), c.joined) << c.name << ": " << joined;
    EXPECT_EQ(run.script().Showed("Combining "), c.joined) << c.name << ": a skipped file shows no progress box";
  }
}

// Print passes over the same files: the job holds the text files only.
TEST(CombineSkip, PrintSkipsByExtensionAndSignature) {
  testing::ScriptedRun run;
  PrepareCombine();
  run.WriteFile("A.EXE", "exe");
  run.WriteFile("B.C", "source");
  run.WriteFile("C",
                "\x7F"
                "ELF program");
  run.WriteFile("D.DAT", "\x89PNG\r\n\x1A\nimage");
  run.WriteFile("E.TXT", "text");
  OpenPrinter();
  TagAndConfirm(run.script(), 5);
  PrintFiles();
  EXPECT_TRUE(run.script().ScriptEmpty()) << run.Dump();
  EXPECT_EQ(run.PrinterOutput(), "\x1B<source\r\ntext\r\n");
}

TEST(CombineSkip, ExtensionsAreMatchedWhole) {
  for (const char* skipped : {".EXE", ".COM", ".OVR", ".BIN", ".TPU", ".OBJ", ".PCX", ".GIF"})
    EXPECT_FALSE(ProcessExtension(skipped)) << skipped;
  for (const char* kept : {"",    ".",  ".C",  ".E", ".EX", ".CO", ".O",  ".OV",  ".OB", ".B",
                           ".BI", ".T", ".TP", ".P", ".PC", ".G",  ".GI", ".TXT", ".XE", ".OM"})
    EXPECT_TRUE(ProcessExtension(kept)) << kept;
}

}  // namespace
}  // namespace zent::app
