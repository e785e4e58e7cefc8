// SPDX-License-Identifier: MIT
#pragma once

// infparse: the setup information file (APPSETUP.INF) and its lookups.
//
// InfParse turns the file into a compact image, SetupInfo: the entries of the
// file as NUL-terminated lines in file order, with comments, blank lines, line
// breaks and the spaces and tabs outside double quotes removed. A section
// header that starts a line after the file's first line is preceded by an
// empty string, so the lines of a section run from the string after its
// header up to the next empty string. The image ends with NUL, NUL and Ctrl-Z
// (the last line's terminator, the empty string ending the last section, the
// end mark).
//
// Every other part of the installer reads the file through the lookups below,
// on the default image that InfLoad sets at start-up. Names of sections and
// keys are compared without letter case (InfNameMatch). Lookups never read
// outside the image, whatever the file held, and allocate nothing beyond the
// text they hand out.
//
// The module makes no call but reading the one file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::install {

class SetupInfo;

// A line position: a line inside an image, or the empty list. The empty list
// reads as an empty text and stepping from it gives the empty list again;
// every search that finds nothing gives the empty list. Positions stay valid
// while their image lives.
class InfLine {
  public:
    InfLine() = default; // the empty list

    bool Empty() const { return pos_ == nullptr; }
    // The line's text up to its terminating NUL; empty for the empty list.
    std::string_view Text() const;

    friend bool operator==(const InfLine&, const InfLine&) = default;

  private:
    friend InfLine InfFindSection(const SetupInfo* image, std::string_view name);
    friend InfLine InfNextLine(InfLine line);
    InfLine(const char* pos, const char* end) : pos_(pos), end_(end) {}

    const char* pos_ = nullptr; // first character of the line
    const char* end_ = nullptr; // one past the image's end mark
};

// The parsed image. It is immutable once built.
class SetupInfo {
  public:
    // Builds the image from the whole content of a file. Never fails: any
    // bytes give an image (see InfParse for the rules).
    static std::shared_ptr<const SetupInfo> FromBytes(std::string_view file);

    // The image as the lookups see it, ending with NUL, NUL, Ctrl-Z.
    std::string_view Bytes() const { return {bytes_.data(), bytes_.size() - 1}; }

  private:
    friend InfLine InfFindSection(const SetupInfo* image, std::string_view name);

    SetupInfo() = default;

    // The image plus one guard NUL after its end mark, so that the end mark
    // reads as a terminated text too.
    std::vector<char> bytes_;
};

// Opens the file at path read-only, parses it and closes it. The first image
// that InfLoad builds becomes the default image. Nothing when the file cannot
// be opened or read, or memory for the image is not available.
std::shared_ptr<const SetupInfo> InfLoad(const std::string& path);

// Parses an open file from its current position to its end, reading it in
// blocks of 1,024 bytes. Nothing when it cannot be read or memory for the image is not available.
//
// The file's last byte is not taken into the image, so a file ends with its
// line break or with an end-of-file mark (Ctrl-Z); a last line without a line
// break loses its last character. A file is read whole, whatever its length.
// NUL and Ctrl-Z bytes are written into the image like any other character;
// a NUL thus ends a line early, and a line that begins with Ctrl-Z is taken
// as the file's end: no section is found after it and the section it stands
// in ends before it.
std::shared_ptr<const SetupInfo> InfParse(std::FILE* file);

// The default image (null when none is loaded; every section is then missing).
const SetupInfo* InfDefaultImage();
// Replaces the default image (null drops it). For a program that loads a
// different file, and for tests.
void InfSetDefaultImage(std::shared_ptr<const SetupInfo> image);

// True when the first n characters of a and b are equal after setting bit 5
// (0x20) of each: letters match whatever their case, and so do 0x40 and 0x60,
// 0x5B and 0x7B, and NUL and a space. The end of a text is its terminating
// NUL (or the end of the view): when a text ends within the n characters, its
// NUL is compared with the other text's character at that place and the
// comparison stops there.
bool InfNameMatch(std::string_view a, std::string_view b, std::size_t n);

// The first line of the section named name, or the empty list when there is
// no such header or the section has no lines. The first matching header wins;
// characters after its closing bracket are ignored. A null image means the
// default image.
InfLine InfFindSection(const SetupInfo* image, std::string_view name);

// Looks for a line with key and an equals sign among the lines from first to
// the end of their section; the first one wins. out receives the value: as it
// stands (quotes included) when it holds an equals sign or comma outside
// double quotes, otherwise without the spaces, tabs, line breaks and double
// quotes at its start and end. False and an empty out when no line has it.
bool InfGetKey(InfLine first, std::string_view key, std::string& out);

// InfFindSection, then InfGetKey.
bool InfGetValue(const SetupInfo* image, std::string_view section, std::string_view key,
                 std::string& out);

// Field n (from 1) of a line or of a value: fields are separated by commas
// or equals signs outside double quotes, and a leading "key=" is not a field.
// out receives the field without its double quotes and without the spaces,
// tabs and line breaks at its start and end. True when the field exists, even
// when empty; false and an empty out when the line has fewer fields. The text
// ends at its first NUL.
bool InfGetField(std::string_view line, int n, std::string& out);

// The next line of the same section, or the empty list.
InfLine InfNextLine(InfLine line);

// The number of lines from first to the end of their section.
std::size_t InfCountLines(InfLine first);

// InfGetValue on the default image, with section and key taken from a dotted
// name split at its last full stop ("data.defdir" is key defdir of section
// data). A name without a full stop, or ending in one, is not looked up.
bool InfLookup(std::string_view dottedName, std::string& out);

// The value of the leading decimal digits of text, in 32-bit arithmetic that
// wraps; 0 when text does not begin with a digit.
std::int32_t ParseDecimal(std::string_view text);

// A text of the setup file that the user reads (the dialogs' caption, the
// product's name, a disk's label, the descriptions of files and of Program
// Manager items) as it is shown: through the translator the windowed run
// sets, which gives the disk's own catalogue's translation in the user's
// language, or as written. Names, paths, keys and numbers never pass here.
using InfTextTranslator = std::function<std::string(std::string_view)>;
void SetInfTextTranslator(InfTextTranslator translator);
std::string InfShownText(std::string_view text);

} // namespace corvex::install
