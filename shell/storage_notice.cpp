#include "shell/storage_notice.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace shell {
namespace {

// Above every scene's own canvases.
constexpr int kSortOrder = 100;
constexpr engine::vec2 kPanelSize{1000, 100};
// Along the bottom edge of any screen, under every scene's buttons and the ball in play.
constexpr engine::vec2 kPanelPosition{0, 15};
constexpr engine::vec4 kPanelColor{0.45f, 0.12f, 0.08f, 0.9f};
constexpr int kFontSize = 44;

}  // namespace

StorageNotice& StorageNotice::create(engine::Scene& kept) {
  if (engine::GameObject* existing = kept.app().find("StorageNotice")) {
    if (auto* notice = existing->getComponent<StorageNotice>()) return *notice;
  }
  // Built like a scene, so that making it announces nothing in the event log.
  kept.app().beginBuild();
  engine::GameObject& root = kept.createUi("StorageNotice", nullptr);
  root.addComponent<engine::Canvas>().sortOrder = kSortOrder;
  engine::GameObject& box = kept.createUi("storageNoticePanel", &root);
  engine::RectTransform& rect = *box.rectTransform();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
  rect.sizeDelta = kPanelSize;
  rect.setAnchoredPosition(kPanelPosition);
  auto& background = box.addComponent<engine::Image>();
  background.color = kPanelColor;
  background.raycastTarget = false;  // the game under it stays playable
  engine::GameObject& line = kept.createUi("storageNoticeLabel", &box);
  line.rectTransform()->sizeDelta = kPanelSize;
  auto& text = line.addComponent<engine::Text>();
  text.fontSize = kFontSize;
  box.setActive(false);
  auto& notice = root.addComponent<StorageNotice>();
  notice.panel = engine::Handle<engine::GameObject>(&box);
  notice.label = engine::Handle<engine::Text>(&text);
  kept.app().endBuild();
  return notice;
}

std::string StorageNotice::textFor(engine::StorageFault fault, engine::StorageRepair repair) {
  switch (fault) {
    case engine::StorageFault::unwritable:
      return "存档暂时无法保存，进度先留在本次游戏中";
    case engine::StorageFault::unreadable:
      return "无法读取存档，本次游戏的进度不会保存";
    case engine::StorageFault::none:
      break;
  }
  switch (repair) {
    case engine::StorageRepair::recordMovedAside:
      return "存档已损坏，已另存备份并重新开始";
    case engine::StorageRepair::logDamaged:
      return "存档记录不完整，已恢复到最近的完整进度";
    case engine::StorageRepair::none:
      break;
  }
  return {};
}

void StorageNotice::update() {
  if (final_) return;
  const engine::PreferenceStore& prefs = app().prefs();
  // The clock runs even while a fault holds the line, so a repair hidden by a fault for the first
  // 4 seconds has only 2 of its 6 left.
  shownFor_ += app().time().unscaledDeltaTime();
  // A repair is news for a moment; a fault is said for as long as it lasts.
  const engine::StorageRepair repair =
      shownFor_ <= kRepairSeconds ? prefs.storageRepair() : engine::StorageRepair::none;
  show(textFor(prefs.storageFault(), repair));
}

void StorageNotice::sayUnsaved(std::size_t count) {
  final_ = true;
  show("有" + std::to_string(count) + "项进度保存失败");
}

void StorageNotice::show(const std::string& text) {
  engine::Text* shown = label.get();
  engine::GameObject* box = panel.get();
  // Either handle can be empty, and then there is nothing to write to.
  if (!shown || !box) return;
  // update comes here each time, so text and visibility are written only when they differ. Empty
  // text hides the panel.
  if (shown->text() != text) shown->setText(text);
  if (box->activeSelf() != !text.empty()) box->setActive(!text.empty());
}

}  // namespace shell
