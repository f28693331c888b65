/*
 * Turns the interface's Chinese texts into English through a fixed table. A text without
 * multi-byte characters comes back at once; another is looked for in the cache, then among the
 * exact entries, and last among the patterns with "{}" holes, whose filled-in parts are cut out
 * and put into the English. The outcome is cached even when nothing matched, so a translator
 * searches the table once for each distinct text.
 */
#include "scenes/english_texts.h"

#include <vector>

#include "engine/events/log.h"

namespace scenes {
namespace {

// The left side must equal the game's string byte for byte, line breaks and the kind of colon
// included: "关卡:{}" has an ASCII colon, "声音：开" a full-width one. Patterns are tried from the top
// and the first match wins, so a looser pattern belongs below a stricter one.
constexpr InterfaceText kTexts[] = {
    // The court and its banners.
    {"关卡:{}", "Level: {}"},
    {"本关目标:{}", "Target: {}"},
    {"本周最高:{}", "Weekly best: {}"},
    {"当前分数:{}", "Score: {}"},
    {"按住篮球，快速滑向篮筐再松手", "Hold the ball, flick it to the hoop, let go"},
    {"到篮筐松手", "Let go here"},
    {"差一点！", "So close!"},
    {"连击", "Combo"},
    {"过关！", "Level passed!"},
    {"奖励投篮", "Bonus shot"},
    {"命中得10分", "Score it for 10"},
    {"下一关", "Next level"},
    {"游戏结束", "Game over"},
    {"再来一局", "Play again"},
    {"返回商店", "Back to the store"},
    {"本局得分:{}", "This run: {}"},
    {"新纪录", "New record"},
    {"太棒了！", "Brilliant!"},
    {"再接再厉", "Keep it up"},
    {"再试一次", "Try again"},
    {"进球 {}   投篮 {}   最高连击 {}", "Baskets {}   Throws {}   Best combo {}"},
    // The offers of a video.
    {"时间到！", "Time's up!"},
    {"观看一段视频，\n继续比赛15秒？", "Watch a video\nto play 15 seconds more?"},
    {"差一点就进了！", "So close!"},
    {"观看一段视频，\n再投一次奖励球？", "Watch a video\nfor another bonus shot?"},
    {"观看视频", "Watch video"},
    {"放弃", "Give up"},
    {"不了", "No thanks"},
    // Start, consent and login.
    {"疯狂投篮", "Hoops"},
    {"滑动投篮，冲击每周最高分", "Swipe to shoot, chase the weekly best"},
    {"欢迎来到疯狂投篮！\n开始游戏前，请阅读并同意\n我们的用户协议和隐私政策。",
     "Welcome to Hoops!\nBefore you play, please read\nand accept our User Agreement\nand "
     "Privacy Policy."},
    {"用户协议与隐私政策", "User Agreement and Privacy Policy"},
    {"感谢您使用疯狂投篮！\n我们依据相关法律法规制定了\n《用户协议》和《隐私政策》，\n"
     "请您在使用前仔细阅读并充分理解。\n点击“同意”即表示您已阅读\n并同意上述全部条款。",
     "Thank you for playing Hoops!\nAs the law asks, we have written\na User Agreement and a "
     "Privacy Policy.\nPlease read them carefully first.\nTapping \"Agree\" means you have read\n"
     "and accept all of their terms."},
    {"《用户协议》", "User Agreement"},
    {"《隐私政策》", "Privacy Policy"},
    {"同意", "Agree"},
    {"不同意", "Disagree"},
    {"登录游戏", "Log in"},
    {"更多游戏", "More games"},
    {"加载中…", "Loading…"},
    // The ball store.
    {"选择你的篮球", "Choose your ball"},
    {"本周投篮最高分：{}", "Weekly best: {}"},
    {"用这个球开始", "Play with this ball"},
    {"直接开始", "Play now"},
    {"观看视频解锁", "Watch a video to unlock"},
    {"恭喜！新皮肤解锁了", "Congratulations! A new skin is yours"},
    {"未到奖励解锁时间，解锁所需得分{}", "Not yet: a best of {} unlocks it"},
    {"累计成功观看{}次视频后，就会赠送你这个皮肤。",
     "Watch {} more videos and this skin is yours."},
    {"最高得分{}解锁", "Unlocks at a best of {}"},
    // The saved record's notices.
    {"存档已损坏，已另存备份并重新开始", "The save was damaged: a copy is kept, starting afresh"},
    {"存档暂时无法保存，进度先留在本次游戏中",
     "Cannot save for now: progress is kept in this game"},
    {"存档记录不完整，已恢复到最近的完整进度",
     "The save was incomplete: back to the last whole one"},
    {"无法读取存档，本次游戏的进度不会保存", "Cannot read the save: this game will not be saved"},
    {"有{}项进度保存失败", "{} changes could not be saved yet"},
    // The host's own sheets and the pause.
    {"账号登录", "Account login"},
    {"游客账号，一键进入游戏", "Guest account: one tap to play"},
    {"一键登录", "Log in"},
    {"广告视频", "Video ad"},
    {"剩余 {} 秒", "{} s left"},
    {"奖励已获得", "Reward earned"},
    {"确定要退出游戏吗？", "Quit the game?"},
    {"退出", "Quit"},
    {"取消", "Cancel"},
    // The pause menu.
    {"已暂停", "Paused"},
    {"继续", "Resume"},
    {"声音：开", "Sound: on"},
    {"声音：关", "Sound: off"},
    {"音量 {}%", "Volume {}%"},
    {"音乐：开", "Music: on"},
    {"音乐：关", "Music: off"},
    {"全屏：开", "Fullscreen: on"},
    {"全屏：关", "Fullscreen: off"},
    {"语言：中文", "Language: English"},
    {"退出游戏", "Quit game"},
};

constexpr std::string_view kHole = "{}";

// The parts of `text` that fill the holes of `pattern`, or nothing when it does not match. A
// hole takes the shortest run that lets the rest match.
std::optional<std::vector<std::string_view>> holesOf(std::string_view pattern,
                                                     std::string_view text) {
  const std::size_t hole = pattern.find(kHole);
  if (hole == std::string_view::npos) {
    if (pattern != text) return std::nullopt;
    return std::vector<std::string_view>{};
  }
  // A text that is too short fails here as well, so past this line it has at least `hole` bytes.
  if (text.substr(0, hole) != pattern.substr(0, hole)) return std::nullopt;
  const std::string_view rest = pattern.substr(hole + kHole.size());
  // Starting at hole + 1 gives each hole at least one byte, so "关卡:" alone does not match "关卡:{}".
  // For "音量 {}%" and "音量 80%" the hole is at byte 7: end = 8 leaves "0%", which fails; end = 9
  // leaves "%", so the part is "80".
  for (std::size_t end = hole + 1; end <= text.size(); ++end) {
    if (auto tail = holesOf(rest, text.substr(end))) {
      // The tail holds the later holes, so this part goes in front to keep them left to right. The
      // parts are views into `text` and must not outlive it.
      tail->insert(tail->begin(), text.substr(hole, end - hole));
      return tail;
    }
  }
  return std::nullopt;
}

// Fills the holes in order, so an English entry needs as many holes as its Chinese one, with the
// same meaning in the same order. For "Level: {}" and "7" it copies "Level: ", adds "7" and goes
// on after the hole.
std::string filled(std::string_view pattern, const std::vector<std::string_view>& parts) {
  std::string out;
  std::size_t next = 0;
  for (std::string_view part : parts) {
    const std::size_t hole = pattern.find(kHole, next);
    out.append(pattern.substr(next, hole - next));
    out.append(part);
    next = hole + kHole.size();
  }
  out.append(pattern.substr(next));
  return out;
}

bool needsWords(std::string_view text) {
  // Any byte of a multi-byte character: the interface's own language is written in those.
  for (unsigned char c : text) {
    // The loop variable is unsigned because a plain char may be signed; a byte such as 0xE5 would
    // then be negative and fail this test.
    if (c >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::span<const InterfaceText> interfaceTexts() { return kTexts; }

std::optional<std::string> englishOf(std::string_view text) {
  for (const InterfaceText& t : kTexts) {
    if (t.chinese == text) return std::string(t.english);
  }
  for (const InterfaceText& t : kTexts) {
    // Entries without a hole were already compared in full by the first pass.
    if (t.chinese.find(kHole) == std::string_view::npos) continue;
    if (const auto parts = holesOf(t.chinese, text)) return filled(t.english, *parts);
  }
  return std::nullopt;
}

// The returned view points either into the caller's own text or into a string held by done_.
// Nothing here erases entries, and an unordered_map keeps its elements in place when it grows, so
// the second kind lasts as long as this object.
std::string_view EnglishTexts::translate(std::string_view text) {
  if (!needsWords(text)) return text;
  const std::string key(text);
  auto it = done_.find(key);
  if (it == done_.end()) {
    std::optional<std::string> english = englishOf(text);
    if (!english) {
      engine::log::warning("no English for the interface text \"" + key + "\"; shown as it is");
      english = key;
    }
    it = done_.emplace(key, std::move(*english)).first;
  }
  return it->second;
}

}  // namespace scenes
