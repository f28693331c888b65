/*
 * Keeps the preferences as one JSON text that is read whole by load() and rewritten whole by each
 * commit(). load() fills record_, and commit() lays the changed rows over a copy of it, so load()
 * has to come first or the stored rows would be missing from the next write. A record that can't
 * be decoded is copied to another key before anything may replace it; if that copy fails,
 * mayWrite_ blocks commits from then on.
 */
#include "web/storage/browser_backend.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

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

}  // namespace

std::string encodeRecord(const std::map<std::string, engine::PrefValue, std::less<>>& record) {
  nlohmann::json rows = nlohmann::json::object();
  for (const auto& [key, value] : record) {
    // The tag keeps the type through storage: the number 5 becomes {"int": 5}, the text "5"
    // becomes {"text": "5"}.
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      rows[key] = {{"int", *i}};
    } else {
      rows[key] = {{"text", std::get<std::string>(value)}};
    }
  }
  return nlohmann::json{{"version", 1}, {"rows", rows}}.dump();
}

bool decodeRecord(const std::string& text,
                  std::map<std::string, engine::PrefValue, std::less<>>& record, std::string& error,
                  std::vector<std::string>& skipped) {
  // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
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
  // Both failures return before this loop, so on false the caller's record is untouched. One bad
  // row costs only itself.
  for (const auto& [key, row] : rows->items()) {
    const auto i = row.is_object() && row.size() == 1 ? row.find("int") : row.end();
    const auto s = row.is_object() && row.size() == 1 ? row.find("text") : row.end();
    // The range is checked before narrowing: 2147483648 goes to skipped instead of wrapping to a
    // negative number.
    if (i != row.end() && i->is_number_integer() && *i >= INT32_MIN && *i <= INT32_MAX) {
      record[key] = i->get<std::int32_t>();
    } else if (s != row.end() && s->is_string()) {
      record[key] = s->get<std::string>();
    } else {
      skipped.push_back(key);
    }
  }
  return true;
}

engine::PrefsBackend::Loaded BrowserBackend::load() {
  Loaded out;
  const Answer read = take(hoops_storage_read(key_.c_str()));
  if (read.status == "refused") {
    engine::log::error("preferences: " + where() + " is refused (" + read.text +
                       "); playing on with the record in memory only");
    // mayWrite_ stays true here, so later commits still try the storage.
    out.fault = engine::StorageFault::unwritable;
    return out;
  }
  // Nothing stored yet is no fault: the result has no rows and commits are allowed.
  if (read.status == "absent") return out;
  std::string error;
  std::vector<std::string> skipped;
  std::map<std::string, engine::PrefValue, std::less<>> record;
  if (!decodeRecord(read.text, record, error, skipped)) {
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
    // The damaged text also stays under key_ until the next successful commit replaces it.
    out.repair = engine::StorageRepair::recordMovedAside;
    return out;
  }
  for (const std::string& key : skipped)
    engine::log::warning("preferences: saved value of \"" + key +
                         "\" has an unknown shape; ignored");
  // Skipped keys are not in record_, so the next commit stores the record without them.
  record_ = std::move(record);
  for (const auto& [key, value] : record_) out.rows.emplace_back(key, value);
  return out;
}

bool BrowserBackend::commit(std::span<const Row> rows, bool /*durable*/) {
  if (!mayWrite_) {
    error_ = "the saved record could not be read nor kept aside, so it is not written over";
    return false;
  }
  // Work on a copy: if the write is refused, record_ still matches what storage holds.
  auto next = record_;
  for (const Row& row : rows) next.insert_or_assign(std::string(row.key), *row.value);
  const Answer written = take(hoops_storage_write(key_.c_str(), encodeRecord(next).c_str()));
  if (written.status != "ok") {
    error_ = written.text;
    return false;
  }
  record_ = std::move(next);
  return true;
}

}  // namespace web

namespace engine {

// The path is used only as text, to name the storage key.
std::unique_ptr<PrefsBackend> openRecordBackend(std::filesystem::path file) {
  return std::make_unique<web::BrowserBackend>(file.string());
}

}  // namespace engine
