#include "output.h"

#include "fs/file.h"
#include "json/writer.h"

namespace tarnwick {

Result<void> emit(const Json& value) {
  return with_context("no se pudo escribir stdout: {}",
                      File::standard_output().write(to_compact_json(value) + '\n'));
}

int fail(std::string_view message) {
  ignore_failure(File::standard_error().write(fmt::format("{}\n", message)));
  return 1;
}

}  // namespace tarnwick
