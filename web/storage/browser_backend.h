#pragma once

#include <map>
#include <string>

#include "engine/prefs/prefs_backend.h"

namespace web {

/// The saved record in the browser's local storage, as one JSON text under one key (under node,
/// in a file at that path, for the headless runner). Local storage answers synchronously, so a
/// commit is on the browser's storage when it returns and survives a reload. Storage the browser
/// refuses (private mode, switched off, over quota) leaves the game playing in memory; the
/// store's fault puts the game's storage notice on screen.
class BrowserBackend final : public engine::PrefsBackend {
 public:
  explicit BrowserBackend(std::string key) : key_(std::move(key)) {}

  Loaded load() override;
  bool commit(std::span<const Row> rows, bool durable) override;
  /// Nothing to do: there is no log, every commit is whole.
  bool checkpoint() override { return true; }
  const std::string& lastError() const override { return error_; }
  std::string where() const override { return "browser storage \"" + key_ + "\""; }

 private:
  std::string key_;
  std::map<std::string, engine::PrefValue, std::less<>> record_;  ///< what storage holds
  std::string error_;
  /// False once a stored record was found that could be neither read nor kept aside.
  bool mayWrite_ = true;
};

/// The record as stored: {"version": 1, "rows": {key: {"int": n} | {"text": s}}}.
std::string encodeRecord(const std::map<std::string, engine::PrefValue, std::less<>>& record);
/// Reads a stored record; false (with `error`) when the text is not one. Rows of an unknown
/// shape are skipped and named in `skipped`.
bool decodeRecord(const std::string& text,
                  std::map<std::string, engine::PrefValue, std::less<>>& record, std::string& error,
                  std::vector<std::string>& skipped);

}  // namespace web
