#include "web/storage/browser_backend.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/events/log.h"
#include "web/storage/storage_bridge.h"

namespace web {

namespace {

struct Answer {
  std::string status;
  std::string text;
};

// Takes ownership of the buffer and frees it. The split is at the first colon only, so JSON full
// of colons survives: "ok:{"a":1}" gives "ok" and "{"a":1}".
Answer take(char* raw) {
  std::string all(raw);
  std::free(raw);
  const auto colon = all.find(':');
  return {all.substr(0, colon), all.substr(colon + 1)};
}

constexpr int kMaxAsides = 100;

nlohmann::json encodeValue(const engine::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return {{"int", *i}};
  return {{"text", std::get<std::string>(value)}};
}

// False (with `error`) when a stored text is not a record of this game.
bool parseRecord(const std::string& text, nlohmann::json& doc, std::string& error) {
  doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not JSON";
    return false;
  }
  const auto version = doc.find("version");
  const auto rows = doc.find("rows");
  if (version == doc.end() || *version != 1 || rows == doc.end() || !rows->is_object()) {
    error = "not a saved record of this game";
    return false;
  }
  return true;
}

// The rows of a checked record; rows of an unknown shape are left out and named in `skipped`.
void decodeRows(const nlohmann::json& doc, engine::PrefsBackend::Record& record,
                std::vector<std::string>& skipped) {
  for (const auto& [key, row] : doc.at("rows").items()) {
    const auto i = row.is_object() && row.size() == 1 ? row.find("int") : row.end();
    const auto s = row.is_object() && row.size() == 1 ? row.find("text") : row.end();
    if (i != row.end() && i->is_number_integer() && *i >= INT32_MIN && *i <= INT32_MAX) {
      record[key] = i->get<std::int32_t>();
    } else if (s != row.end() && s->is_string()) {
      record[key] = s->get<std::string>();
    } else {
      skipped.push_back(key);
    }
  }
}

}  // namespace

engine::PrefsBackend::Loaded BrowserBackend::load() {
  Loaded out;
  const Answer read = take(hoops_storage_read(key_.c_str()));
  if (read.status == "refused") {
    // Nothing is written before a read succeeds (every commit reads first), so a record that
    // could not be read now is never replaced by defaults.
    engine::log::error("preferences: " + where() + " is refused (" + read.text +
                       "); playing on with the record in memory until it can be read");
    out.fault = engine::StorageFault::unwritable;
    out.unread = true;
    return out;
  }
  if (read.status == "absent") return out;
  std::string error;
  nlohmann::json doc;
  if (!parseRecord(read.text, doc, error)) {
    // Kept beside under a name of its own (the first free of ".damaged", ".damaged-2", ...),
    // so that nothing of it, nor of an earlier damaged record, is lost.
    std::string aside = key_ + ".damaged";
    for (int n = 2; n <= kMaxAsides && take(hoops_storage_read(aside.c_str())).status != "absent";
         ++n)
      aside = key_ + ".damaged-" + std::to_string(n);
    const Answer kept = take(hoops_storage_write(aside.c_str(), read.text.c_str()));
    if (kept.status != "ok") {
      // Writing would replace the only copy: play on defaults and leave it where it is.
      engine::log::error("preferences: " + where() + " is unusable (" + error +
                         ") and cannot be kept aside (" + kept.text +
                         "); playing on defaults without writing over it");
      mayWrite_ = false;
      out.fault = engine::StorageFault::unreadable;
      return out;
    }
    engine::log::error("preferences: " + where() + " is unusable (" + error + "); kept it as \"" +
                       aside + "\" and starting from defaults");
    keptAside_ = read.text;
    out.repair = engine::StorageRepair::recordMovedAside;
    return out;
  }
  std::vector<std::string> skipped;
  Record record;
  decodeRows(doc, record, skipped);
  for (const std::string& key : skipped)
    engine::log::warning("preferences: saved value of \"" + key +
                         "\" has an unknown shape; ignored and kept as it is");
  for (auto& [key, value] : record) out.rows.emplace_back(key, std::move(value));
  return out;
}

// Another tab may have written since this one loaded: the record is read again and only the
// rows this tab changed are put into it, in the same task as the write, so no other tab's
// write falls between the two. Rows of an unknown shape stay as they are.
bool BrowserBackend::commit(const Resolve& resolve, bool /*durable*/) {
  if (!mayWrite_) {
    error_ = "the saved record could not be read nor kept aside, so it is not written over";
    return false;
  }
  const Answer read = take(hoops_storage_read(key_.c_str()));
  if (read.status == "refused") {
    error_ = "it cannot be read first (" + read.text + ")";
    return false;
  }
  nlohmann::json doc{{"version", 1}, {"rows", nlohmann::json::object()}};
  Record stored;
  if (read.status == "ok" && read.text != keptAside_) {
    std::string error;
    if (!parseRecord(read.text, doc, error)) {
      error_ = "what it holds now is " + error + ", so it is not written over";
      return false;
    }
    std::vector<std::string> skipped;
    decodeRows(doc, stored, skipped);
  }
  nlohmann::json& rows = doc["rows"];
  for (const Row& row : resolve(stored)) rows[std::string(row.key)] = encodeValue(*row.value);
  const Answer written = take(hoops_storage_write(key_.c_str(), doc.dump().c_str()));
  if (written.status != "ok") {
    error_ = written.text;
    return false;
  }
  keptAside_.clear();
  return true;
}

}  // namespace web

namespace engine {

// The path is used only as text, to name the storage key.
std::unique_ptr<PrefsBackend> openRecordBackend(std::filesystem::path file) {
  return std::make_unique<web::BrowserBackend>(file.string());
}

}  // namespace engine
