/*
 * Keeps one process-wide set of link settings and builds the agreement and privacy addresses from
 * it on each call, so replaced settings apply from the next link on.
 */
#include "shell/links.h"

#include <utility>

namespace shell {
namespace {

LinkSettings& settings() {
  static LinkSettings current;
  return current;
}

std::string underPublisher(std::string_view path) {
  // Works on a copy, leaving the setting as given. Trailing slashes go because the paths begin
  // with one: "host//" and "/a" give "host/a".
  std::string base = settings().publisherBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(path);
}

}  // namespace

const LinkSettings& linkSettings() { return settings(); }

void setLinkSettings(LinkSettings next) { settings() = std::move(next); }

std::string userAgreementUrl() { return underPublisher(kUserAgreementPath); }

std::string privacyPolicyUrl() { return underPublisher(kPrivacyPolicyPath); }

}  // namespace shell
