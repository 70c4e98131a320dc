// dostext <UTF-8 text> <document>: writes the text as a DOS document (code page 437, CR LF).
// Errors go to the standard error output as "file:line: message"; the exit code is then 1
// and the document is left as it was.
#include <cstdint>
#include <span>

#include "tools/helpc/dos_document.h"
#include "tools/helpc/text_tool.h"

int main(int argc, char** argv) {
  helpc::DosDocument document;
  return helpc::RunTextTool(argc, argv, "dostext <UTF-8 text> <document>",
                            {.convert =
                                 [&](const std::string& source, const std::string& path) {
                                   document = helpc::MakeDosDocument(source, path);
                                   return document.errors;
                                 },
                             .write =
                                 [&](platform::File& file) {
                                   const std::span bytes(
                                       reinterpret_cast<const uint8_t*>(document.text.data()),
                                       document.text.size());
                                   const platform::Result<size_t> done = file.Write(bytes);
                                   return done.ok() && *done == bytes.size();
                                 }});
}
