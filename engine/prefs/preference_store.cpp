#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/events/events.h"
#include "engine/events/log.h"

namespace engine {
namespace {

struct Entry {
  PrefValue value;
  /// What storage held the last time this store read or wrote the key; empty while absent.
  std::optional<PrefValue> base;
  bool pending = false;  ///< written since the last successful commit
};
using Values = std::map<std::string, Entry, std::less<>>;

std::string changes(std::size_t n) { return std::to_string(n) + (n == 1 ? " change" : " changes"); }

// Another copy holding the record keeps commits waiting this many frames (about five seconds)
// before the player hears that nothing is being saved.
constexpr int kBusyPatience = 300;

std::int32_t saturated(std::int64_t n) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::optional<PrefValue> storedAt(const PrefsBackend::Record& record, std::string_view key) {
  const auto it = record.find(key);
  if (it == record.end()) return std::nullopt;
  return it->second;
}

std::unique_ptr<PrefsBackend> backendFor(std::filesystem::path file) {
  if (file.empty()) return nullptr;
  return openRecordBackend(std::move(file));
}

}  // namespace

struct PreferenceStore::Impl {
  Events* events = nullptr;
  std::unique_ptr<PrefsBackend> backend;  ///< null: the store lives in memory only
  Values values;
  // Map iterators stay valid across inserts, so the pending list can point into the map.
  std::vector<Values::iterator> pending;
  MergeRules rules;
  std::vector<PrefsBackend::Row> rows;  ///< reused by every commit
  std::vector<PrefValue> merged;        ///< the values of `rows`, as merged
  int busyCommits = 0;                  ///< commits in a row that found the record in use
  bool waitedAtExit = false;            ///< commitBeforeExit() has waited for locks once
  /// The record was not read at load: what this copy wrote so far was written without knowing it.
  bool unread = false;
  bool unsynced = false;   ///< committed since the last sync to disk
  bool flushOwed = false;  ///< a flush was asked for and is not durable yet
  bool failing = false;    ///< the last write failed (logged once per streak)
  StorageFault fault = StorageFault::none;
  StorageRepair repair = StorageRepair::none;

  void load();
  Entry& entry(std::string_view key);
  void emitWrite(std::string_view key, const PrefValue& value) const;
  void emitFlush() const;
  std::span<const PrefsBackend::Row> resolve(const PrefsBackend::Record& stored);
  PrefValue merge(const Values::iterator& it, const PrefsBackend::Record& stored) const;
  bool tolerated(const std::string& what);
  bool waiting() const { return busyCommits > 0 && busyCommits <= kBusyPatience; }
  bool write(bool durable);
  bool sync();
  void failed(const std::string& what);
  void recovered();
};

void PreferenceStore::Impl::load() {
  if (!backend) return;
  PrefsBackend::Loaded loaded = backend->load();
  for (auto& [key, value] : loaded.rows) {
    Entry& e = values[std::move(key)];
    e.base = value;
    e.value = std::move(value);
  }
  fault = loaded.fault;
  repair = loaded.repair;
  unread = loaded.unread;
  failing = fault != StorageFault::none;  // the backend has told the log already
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

void PreferenceStore::Impl::emitFlush() const {
  if (events && events->active()) events->emit("flush", nlohmann::json::object());
}

void PreferenceStore::Impl::failed(const std::string& what) {
  // The player hears of it once per streak (the notice and this line); the changes stay pending
  // and every later commit retries them.
  if (!failing) log::error("preferences: " + what);
  failing = true;
  if (fault == StorageFault::none) fault = StorageFault::unwritable;
}

void PreferenceStore::Impl::recovered() {
  if (failing) log::info("preferences: writing " + backend->where() + " works again");
  failing = false;
  if (fault == StorageFault::unwritable) fault = StorageFault::none;
}

// This copy's value of a pending key, merged with what another copy may have stored since this
// copy last read it.
PrefValue PreferenceStore::Impl::merge(const Values::iterator& it,
                                       const PrefsBackend::Record& stored) const {
  const PrefValue& mine = it->second.value;
  const std::optional<PrefValue> now = storedAt(stored, it->first);
  const KeyMerge how = rules ? rules(it->first) : KeyMerge{};
  const auto* own = std::get_if<std::int32_t>(&mine);
  const auto* theirs = now ? std::get_if<std::int32_t>(&*now) : nullptr;
  // The rules compare numbers; a text, or a key that storage does not hold, is written as it is.
  // A higher stored value is kept even when this copy saw it last: its own in-memory copies
  // (the best a game controller read at its start) can lag behind what it took in.
  // Written before the record could be read, a value under the last writer's rule (a stamp
  // written because none was known, say) must not replace the saved one.
  if (unread && how.rule == MergeRule::latest && now) return *now;
  if (!own || !theirs) return mine;
  switch (how.rule) {
    case MergeRule::latest:
      return mine;
    case MergeRule::highest:
      return std::max(*own, *theirs);
    case MergeRule::counted: {
      // What this copy added since it last saw the count, on top of the count stored now.
      const auto* base = it->second.base ? std::get_if<std::int32_t>(&*it->second.base) : nullptr;
      return saturated(std::int64_t{*theirs} + *own - (base ? *base : 0));
    }
    case MergeRule::highestInPeriod: {
      if (*own >= *theirs) return mine;
      // Lower only when this copy starts a new period over the one it knew: the other copy's
      // higher value then belongs to the period that has just ended.
      const auto stamp = values.find(how.stamp);
      const bool renewing = stamp != values.end() && stamp->second.pending &&
                            storedAt(stored, how.stamp) == stamp->second.base;
      return renewing ? mine : *theirs;
    }
  }
  return mine;
}

std::span<const PrefsBackend::Row> PreferenceStore::Impl::resolve(
    const PrefsBackend::Record& stored) {
  merged.clear();
  merged.reserve(pending.size());
  rows.clear();
  for (const Values::iterator& it : pending) {
    merged.push_back(merge(it, stored));
    rows.push_back({it->first, &merged.back()});
  }
  // What other copies wrote to the keys this one did not change is taken in as it stands.
  for (const auto& [key, value] : stored) {
    auto it = values.find(key);
    if (it == values.end()) it = values.emplace(key, Entry{value, value}).first;
    if (it->second.pending) continue;
    it->second.value = value;
    it->second.base = value;
  }
  return rows;
}

// A record that another copy of the game holds for a moment is tried again on the next frames,
// quietly for a while. True while that patience lasts.
bool PreferenceStore::Impl::tolerated(const std::string& what) {
  if (!backend->busy()) {
    busyCommits = 0;
    return false;
  }
  if (busyCommits++ == 0)
    log::info("preferences: " + backend->where() + " is in use by another copy of the game; " +
              what + " again on the next frames");
  return busyCommits <= kBusyPatience;
}

// Commits what is pending; `durable` also syncs it. False leaves everything pending.
bool PreferenceStore::Impl::write(bool durable) {
  if (pending.empty()) return true;
  if (backend) {
    if (!backend->commit([this](const PrefsBackend::Record& stored) { return resolve(stored); },
                         durable)) {
      if (tolerated("writing")) return false;
      failed("cannot write " + backend->where() + " (" + backend->lastError() + "); keeping " +
             changes(pending.size()) + " in memory and retrying");
      return false;
    }
    busyCommits = 0;
    unread = false;
    recovered();
    unsynced = !durable;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      pending[i]->second.value = std::move(merged[i]);
      pending[i]->second.base = pending[i]->second.value;
    }
  }
  for (const Values::iterator& it : pending) it->second.pending = false;
  pending.clear();
  return true;
}

// Makes every commit so far durable.
bool PreferenceStore::Impl::sync() {
  if (!pending.empty()) return write(true);
  if (!backend || !unsynced) return true;
  // Nothing new to commit, but earlier commits may still sit unsynced in the log.
  if (!backend->checkpoint()) {
    if (!tolerated("syncing"))
      failed("cannot sync " + backend->where() + " (" + backend->lastError() + "); retrying");
    return false;
  }
  recovered();
  unsynced = false;
  return true;
}

PreferenceStore::PreferenceStore(std::filesystem::path file, Events* events)
    : PreferenceStore(backendFor(std::move(file)), events) {}

PreferenceStore::PreferenceStore(std::unique_ptr<PrefsBackend> backend, Events* events)
    : impl_(std::make_unique<Impl>()) {
  impl_->events = events;
  impl_->backend = std::move(backend);
  impl_->load();
}

PreferenceStore::~PreferenceStore() {
  if (commitBeforeExit() || unsavedSummary().empty()) return;
  log::error("preferences: at exit " + unsavedSummary() + ", not saved to " +
             impl_->backend->where());
}

void PreferenceStore::setMergeRules(MergeRules rules) { impl_->rules = std::move(rules); }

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

bool PreferenceStore::flush() {
  const std::string unsaved = unsavedSummary();
  if (!impl_->sync()) {
    impl_->flushOwed = true;
    // Every failed flush is a line of its own: the caller was promised durability. Another
    // copy's brief hold has been told once and is retried on the next frames.
    if (impl_->waiting()) return false;
    log::error("preferences: flush failed; " + (unsaved.empty() ? "earlier changes" : unsaved) +
               " not yet on disk, retrying");
    return false;
  }
  impl_->flushOwed = false;
  impl_->emitFlush();
  return true;
}

bool PreferenceStore::commitPending() {
  if (!impl_->flushOwed) return impl_->write(false);
  if (!impl_->sync()) return false;
  impl_->flushOwed = false;
  impl_->emitFlush();
  return true;
}

bool PreferenceStore::commitBeforeExit() {
  // Waited for once: a lock that outlasted that wait is not waited for again by the destructor.
  if (impl_->backend) impl_->backend->waitForLocks(!impl_->waitedAtExit);
  impl_->waitedAtExit = true;
  return commitPending() && !dirty();
}

void PreferenceStore::checkpoint() {
  if (!impl_->backend || (impl_->pending.empty() && !impl_->unsynced)) return;
  if (!impl_->write(false)) return;
  if (!impl_->backend->checkpoint()) {
    // Another copy reading the record keeps its log; that costs nothing, the next load retries.
    if (impl_->backend->busy()) return;
    impl_->failed("cannot checkpoint " + impl_->backend->where() + " (" +
                  impl_->backend->lastError() + "); retrying");
    return;
  }
  impl_->recovered();
  impl_->unsynced = false;
  if (impl_->flushOwed) {
    impl_->flushOwed = false;
    impl_->emitFlush();
  }
}

bool PreferenceStore::dirty() const { return !impl_->pending.empty() || impl_->flushOwed; }

std::vector<std::string> PreferenceStore::unsavedKeys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->pending.size());
  for (const Values::iterator& it : impl_->pending) keys.push_back(it->first);
  return keys;
}

std::string PreferenceStore::unsavedSummary() const {
  if (impl_->pending.empty()) return {};
  std::string names;
  for (const Values::iterator& it : impl_->pending)
    names += (names.empty() ? "" : ", ") + it->first;
  return changes(impl_->pending.size()) + " unsaved (" + names + ")";
}

StorageFault PreferenceStore::storageFault() const { return impl_->fault; }

StorageRepair PreferenceStore::storageRepair() const { return impl_->repair; }

}  // namespace engine
