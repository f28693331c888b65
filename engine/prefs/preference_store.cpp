#include "engine/prefs/preference_store.h"

#include <vector>

#include "engine/events/events.h"
#include "engine/events/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/prefs_database.h"

namespace engine {
namespace {

struct Entry {
  PrefValue value;
  bool pending = false;  ///< written since the last successful commit
};
using Values = std::map<std::string, Entry, std::less<>>;

}  // namespace

struct PreferenceStore::Impl {
  std::filesystem::path file;
  Events* events = nullptr;
  Values values;
  // Map iterators stay valid across inserts, so the pending list can point into the map.
  std::vector<Values::iterator> pending;
  std::vector<PrefsDatabase::Row> rows;  ///< reused by every commit
  std::unique_ptr<PrefsDatabase> db;     ///< null: the store lives in memory only
  bool unsynced = false;                 ///< committed since the last sync to disk
  bool failing = false;                  ///< the last commit failed (logged once per streak)

  void open();
  Entry& entry(std::string_view key);
  void emitWrite(std::string_view key, const PrefValue& value) const;
  bool commit(bool durable);
};

void PreferenceStore::Impl::open() {
  if (file.empty()) return;
  PrefsDatabase::Opened opened = PrefsDatabase::open(file);
  std::error_code ec;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  if (opened.failure == PrefsDatabase::Failure::unusable && exists) {
    std::string error;
    const auto aside = moveAside(file, error);
    if (!aside) {
      log::error("preferences: " + file.string() + " is unusable (" + opened.reason + ") and " +
                 error + "; keeping preferences in memory only");
      return;
    }
    log::error("preferences: " + file.string() + " is unusable (" + opened.reason +
               "); moved it to " + aside->string() + " and starting from defaults");
    opened = PrefsDatabase::open(file);
  }
  if (!opened.db) {
    log::error("preferences: cannot open " + file.string() + " (" + opened.reason +
               "); keeping preferences in memory only");
    return;
  }
  for (auto& [key, value] : opened.rows) values[std::move(key)].value = std::move(value);
  db = std::move(opened.db);
}

Entry& PreferenceStore::Impl::entry(std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) it = values.emplace(std::string(key), Entry{}).first;
  if (!it->second.pending) {
    it->second.pending = true;
    pending.push_back(it);
  }
  return it->second;
}

void PreferenceStore::Impl::emitWrite(std::string_view key, const PrefValue& value) const {
  if (!events || !events->active()) return;
  nlohmann::json fields{{"key", key}};
  std::visit([&fields](const auto& v) { fields["value"] = v; }, value);
  events->emit("pref", fields);
}

bool PreferenceStore::Impl::commit(bool durable) {
  if (pending.empty()) return true;
  if (db) {
    rows.clear();
    for (const Values::iterator& it : pending) rows.push_back({it->first, &it->second.value});
    if (!db->write(rows, durable)) {
      // The writes stay pending and the next frame retries; one line per run of failures.
      if (!failing) {
        log::error("preferences: cannot write " + file.string() + " (" + db->lastError() +
                   "); keeping the changes and retrying");
      }
      failing = true;
      return false;
    }
    if (failing) log::info("preferences: writing " + file.string() + " works again");
    failing = false;
    unsynced = !durable;
  }
  for (const Values::iterator& it : pending) it->second.pending = false;
  pending.clear();
  return true;
}

PreferenceStore::PreferenceStore(std::filesystem::path file, Events* events)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->events = events;
  impl_->open();
}

PreferenceStore::~PreferenceStore() { impl_->commit(false); }

bool PreferenceStore::hasKey(std::string_view key) const { return impl_->values.contains(key); }

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return fallback;
  const auto* value = std::get_if<std::int32_t>(&it->second.value);
  return value ? *value : fallback;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
  Entry& e = impl_->entry(key);
  e.value = value;
  impl_->emitWrite(key, e.value);
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&it->second.value);
  return value ? *value : std::string(fallback);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  Entry& e = impl_->entry(key);
  if (auto* text = std::get_if<std::string>(&e.value)) {
    text->assign(value);  // reuses the old text's buffer
  } else {
    e.value.emplace<std::string>(value);
  }
  impl_->emitWrite(key, e.value);
}

void PreferenceStore::flush() {
  if (!impl_->pending.empty()) {
    impl_->commit(true);
  } else if (impl_->db && impl_->unsynced) {
    // Nothing new to commit, but earlier commits may still sit unsynced in the log.
    if (impl_->db->checkpoint()) {
      impl_->unsynced = false;
    } else {
      log::error("preferences: cannot sync " + impl_->file.string() + " (" +
                 impl_->db->lastError() + ")");
    }
  }
  if (impl_->events && impl_->events->active())
    impl_->events->emit("flush", nlohmann::json::object());
}

void PreferenceStore::commitPending() { impl_->commit(false); }

bool PreferenceStore::dirty() const { return !impl_->pending.empty(); }

}  // namespace engine
