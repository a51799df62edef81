#include <array>

#include "calendar.h"
#include "commands/commands.h"
#include "fs/files.h"
#include "json/reader.h"
#include "json/view.h"
#include "json/writer.h"
#include "paths.h"
#include "transfer/manifest.h"
#include "zip/reader.h"
#include "zip/writer.h"

namespace tarnwick::commands {
namespace {

constexpr std::string_view kBackupFormat = "ovrel/catalog-backup";
constexpr std::uint64_t kBackupVersion = 1;

std::array<Path, 3> catalogue_files() {
  return {metadata_path(), projects_path(), templates_path()};
}

std::string entry_name(const Path& catalogue_file) {
  return "config/" + file_name_text(catalogue_file);
}

Json backup_manifest() {
  return json_object(
      {{"created_at_unix", now_secs()}, {"format", kBackupFormat}, {"version", kBackupVersion}});
}

Result<void> check_manifest(const ZipReader& archive) {
  auto entry = archive.open_entry(transfer::kManifestEntry);
  if (!entry) return failure("backup sin manifest.json");
  const std::string text = TRY(with_context("manifest ilegible: {}", entry->read_text()));
  const Json document = TRY(with_context("manifest corrupto: {}", parse_json(text)));
  const JsonView manifest(document);
  if (manifest["format"].text() != kBackupFormat) {
    return failure("este zip no parece un backup de ovrel");
  }
  const JsonView version = manifest["version"];
  if (version.u64() != kBackupVersion) {
    return failure("versión de backup no soportada: {}", to_compact_json(version.value()));
  }
  return {};
}

Result<void> restore_file(const ZipReader& archive, const Path& catalogue_file) {
  ZipEntry entry = TRY(archive.open_entry(entry_name(catalogue_file)));
  const File lock = TRY(lock_folder(catalogue_file.parent_path()));
  return entry.extract_to(catalogue_file);
}

/// Tries every file that the archive holds, and gives their names or the first failure.
Result<std::vector<std::string>> restore_files(const ZipReader& archive) {
  std::vector<std::string> names;
  std::optional<Failure> first_failure;
  for (const Path& file : catalogue_files()) {
    if (!archive.has_entry(entry_name(file))) continue;
    names.push_back(file_name_text(file));
    const auto restored = restore_file(archive, file);
    if (restored || first_failure) continue;
    first_failure = failure("no se pudo restaurar {}: {}", names.back(), restored.error());
  }
  if (first_failure) return *first_failure;
  return names;
}

}  // namespace

Result<Json> backup(Args args) {
  if (args.empty()) return failure("uso: backup <dest.zip>");
  const std::string& dest = args[0];
  ZipWriter writer;
  writer.add_bytes(transfer::kManifestEntry, to_pretty_json(backup_manifest()));
  std::uint64_t written = 0;
  for (const Path& file : catalogue_files()) {
    if (is_missing(file)) continue;
    auto bytes = read_file(file);
    if (!bytes) return failure("no se pudo leer {}: {}", file_name_text(file), bytes.error());
    writer.add_bytes(entry_name(file), std::move(*bytes));
    ++written;
  }
  ignore_failure(create_folders(Path(dest).parent_path()));
  const auto saved = writer.write_to(dest);
  if (!saved) return failure("no se pudo crear {}: {}", dest, saved.error());
  return json_object({{"dest", dest}, {"written", written}});
}

Result<Json> restore(Args args) {
  if (args.empty()) return failure("uso: restore <source.zip>");
  auto source = File::open(args[0]);
  if (!source) return failure("no se pudo abrir {}: {}", args[0], source.error());
  const auto archive = TRY(with_context("zip inválido: {}", ZipReader::open(std::move(*source))));
  TRY(check_manifest(archive));

  ignore_failure(create_folders(config_dir()));
  const std::vector<std::string> restored = TRY(restore_files(archive));
  return json_object({{"restored", restored}});
}

}  // namespace tarnwick::commands
