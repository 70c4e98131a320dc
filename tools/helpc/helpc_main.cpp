// helpc <help source> <help file>: compiles the help source into the help file. Errors go to
// the standard error output, one a line as "file:line: message"; the exit code is then 1
// and the help file is left as it was.
#include "tools/helpc/help_source.h"
#include "tools/helpc/text_tool.h"
#include "tv/help/help_file_codec.h"
#include "tv/objects/buf_stream.h"

namespace {

constexpr size_t kWriteBufferBytes = 8192;

}  // namespace

int main(int argc, char** argv) {
  helpc::CompiledHelp compiled;
  return helpc::RunTextTool(argc, argv, "helpc <help source> <help file>",
                            {.convert =
                                 [&](const std::string& source, const std::string& path) {
                                   compiled = helpc::CompileHelpSource(source, path);
                                   return compiled.errors;
                                 },
                             .write =
                                 [&](platform::File& file) {
                                   tv::TBufStream stream(file, kWriteBufferBytes);
                                   const bool ok = tv::WriteHelpBook(stream, compiled.book);
                                   stream.Flush();
                                   return ok && stream.Ok();
                                 }});
}
