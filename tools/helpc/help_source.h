// The help compiler: turns the plain-text help source into the book that becomes the help
// file. The source is UTF-8; its text ends up in code page 437.
//
//   ; a comment (a line that begins with a semicolon)
//   .topic <name> <context>[,<context>...] <title>
//       begins a topic: a name that cross-references use, the help contexts that show it
//       (1 to 65535, each given to one topic only) and the title shown above it
//   Lines of text form a paragraph, which the viewer wraps; a blank line ends it. A line
//   beginning with "- " begins a new paragraph whose wrapped lines are indented under its
//   text. A line beginning with a blank is a fixed line, shown as written; fixed lines that
//   follow each other form one block. A line of text that must begin with a dot begins
//   with two.
//   {text:name} in a line marks `text` as a cross-reference to the topic `name`; "{{" and
//   "}}" stand for the braces themselves.
//
// Every error names the source file and line: unknown directives, text before the first
// topic, a topic without text, names and contexts given twice, bad context numbers,
// cross-references that are not closed on their line or lead to no topic, characters that
// code page 437 lacks, tabs, and texts longer than the help file can hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/helpc/source_error.h"
#include "tv/help/help_book.h"

namespace helpc {

struct CompiledHelp {
  tv::HelpBook book;  // complete only when there are no errors
  std::vector<SourceError> errors;
};

CompiledHelp CompileHelpSource(std::string_view source, std::string_view fileName);

}  // namespace helpc
