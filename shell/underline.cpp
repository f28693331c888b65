/*
 * Draws an underline as a second text object made of underscores, placed and styled like the
 * label. start reads the label once, so later changes to its text, color or position are not
 * followed. Without a text and a rectangle on the same object it logs a warning and makes nothing.
 */
#include "shell/underline.h"

#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace shell {

std::string Underline::underscores(std::string_view text) {
  std::string out;
  // "ab\nc" gives "____\n__": line feeds are kept so that each run of underscores falls on its own
  // line.
  for (const char c : text) {
    if (c == '\n') {
      out += '\n';
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // A UTF-8 continuation byte belongs to the character already counted.
      out += "__";
    }
  }
  return out;
}

void Underline::start() {
  engine::GameObject& source = gameObject();
  const engine::Text* label = source.getComponent<engine::Text>();
  engine::RectTransform* rect = source.rectTransform();
  if (!label || !rect) {
    engine::log::warning("Underline on '" + source.name() + "': not a text label; nothing drawn");
    return;
  }
  // The copy keeps only what draws the text: the label's rectangle and its text settings.
  engine::Transform* parent = source.transform().parent();
  // The copy is a sibling of the label, not a child, so the local values copied below mean the
  // same under the shared parent.
  engine::GameObject& copy = source.scene().createUi(source.name() + "Underline",
                                                     parent ? &parent->gameObject() : nullptr);
  engine::RectTransform* copyRect = copy.rectTransform();
  copyRect->anchorMin = rect->anchorMin;
  copyRect->anchorMax = rect->anchorMax;
  copyRect->pivot = rect->pivot;
  copyRect->sizeDelta = rect->sizeDelta;
  copyRect->setLocalRotation(rect->localRotation());
  copyRect->setAnchoredPosition(rect->anchoredPosition());
  copyRect->setLocalScale(rect->localScale());

  auto& line = copy.addComponent<engine::Text>();
  line.fontSize = label->fontSize;
  line.color = label->color;
  line.align = label->align;
  line.setText(underscores(label->text()));
}

}  // namespace shell
