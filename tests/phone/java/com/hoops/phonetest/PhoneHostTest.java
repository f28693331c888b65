package com.hoops.phonetest;

import com.hoops.host.HostActivity;
import com.hoops.host.HostPlayer;
import com.hoops.phone.EngineLog;
import com.hoops.phone.GameLib;
import java.io.File;
import java.io.IOException;
import java.lang.ref.WeakReference;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Predicate;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Drives the game's native library the way a phone's activity does: it loads the library, creates
 * the game, feeds it frames and touches, pauses it and destroys it, while the stand-in host
 * activity answers the SDK requests. One mode a run: {@code play DIR}, {@code reopen DIR BEST}
 * (started by play in a fresh JVM) and {@code cycles DIR} drive the tests' build of the library,
 * whose probes say where to touch; {@code threads DIR} and {@code early DIR} need none and run
 * on the library as it ships. Exits 1 with a message on a failure.
 */
public final class PhoneHostTest {
  private static final int WIDTH = 540;
  private static final int HEIGHT = 960;
  private static final float FRAME = 1f / 60f;
  private static final Pattern BEST = Pattern.compile("\"key\":\"Best\",\"value\":(\\d+)");

  private final StringBuilder events = new StringBuilder();
  private int frames;

  public static void main(String[] args) throws Exception {
    System.loadLibrary("hoops");
    PhoneHostTest test = new PhoneHostTest();
    switch (args[0]) {
      case "play" -> test.play(Path.of(args[1]));
      case "reopen" -> test.reopen(Path.of(args[1]), Integer.parseInt(args[2]));
      case "cycles" -> test.cycles(Path.of(args[1]));
      case "threads" -> test.threads(Path.of(args[1]));
      case "early" -> test.early(Path.of(args[1]));
      default -> fail("unknown mode " + args[0]);
    }
    System.out.println("ok: " + args[0]);
  }

  /** A first run: consent, login, the store, level 1 played by touch, a rewarded continue. */
  private void play(Path dir) throws Exception {
    HostActivity host = HostActivity.start("player-1", "channel-9");
    List<String> hostLog = new CopyOnWriteArrayList<>();
    GameLib.setLog((level, text) -> hostLog.add(level + " " + text));
    check(!GameLib.create(null, "{}", WIDTH, HEIGHT, 7), "no data directory is refused");
    check(!GameLib.create("", "{}", WIDTH, HEIGHT, 7), "an empty data directory is refused");
    check(hostLog.stream().anyMatch(l -> l.contains("create refused: no data directory")),
        "the refusal is logged: " + hostLog);
    check(GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, 7), "create");
    check(!GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, 7), "a second create is refused");

    // Nothing listens to the engine's events yet, so its lines reach the host's log.
    GameLib.frame(Float.NaN);
    check(hostLog.stream().anyMatch(l -> l.startsWith(EngineLog.WARNING + " frame skipped")),
        "the engine's warning reached the host log: " + hostLog);

    GameLib.watchEvents(true);
    enterGame(host);

    // Level 1 by touch until the level label moves on.
    int shots = 0;
    while (!seen(e -> e.contains("\"obj\":\"levelLabel\"") && e.contains("2"))) {
      check(frames < 60 * 120, "level 1 not passed after " + shots + " shots");
      if (shoot()) {
        shots++;
      }
    }
    int best = recordedBest();
    check(best >= 15, "level 1's score is in the record: " + best);

    // Level 2 left to time out below its target: the continue offer, a video the host answers.
    waitFor(e -> e.contains("\"obj\":\"continuspanel\",\"on\":true"), 60 * 90,
        "the continue offer");
    step(90);
    tap("continusDialogsubmit");
    host.awaitAnswers();
    waitFor(e -> e.contains("\"obj\":\"timeLabel\"") && e.contains("00:15"), 60 * 10,
        "15 more seconds after the host's reward answers");
    check(Arrays.stream(host.received()).anyMatch(c -> c.startsWith("showAd(")),
        "the video request reached the host: " + Arrays.toString(host.received()));

    // Pause is the phone's last reliable moment: the record is durable when it returns.
    GameLib.pause();
    check(take().contains("\"ev\":\"flush\""), "pause flushed the record");
    int before = frames;
    step(120);
    check(!take().contains("\"ev\":\"text\""), "nothing runs while paused");
    frames = before;
    GameLib.resume();
    GameLib.destroy();

    // A fresh process, as after the phone ended ours: the record is there.
    String java = ProcessHandle.current().info().command().orElse("java");
    List<String> command = new ArrayList<>(List.of(java, "-Xcheck:jni"));
    command.add("-Djava.library.path=" + System.getProperty("java.library.path"));
    command.addAll(List.of("-cp", System.getProperty("java.class.path")));
    command.addAll(List.of(PhoneHostTest.class.getName(), "reopen", dir.toString(), "" + best));
    Process child = new ProcessBuilder(command).inheritIO().start();
    check(child.waitFor() == 0, "the second run found the record");
  }

  /** A second run on the same data: consent is remembered and the week's best shows. */
  private void reopen(Path dir, int best) throws Exception {
    HostActivity host = HostActivity.start("player-1", "channel-9");
    check(GameLib.create(dir.toString(), null, WIDTH, HEIGHT, 8), "create");
    GameLib.watchEvents(true);
    enterGame(host);
    waitFor(e -> e.contains("\"obj\":\"bestLabel\"") && e.contains(":" + best + "\""), 60,
        "the week's best " + best);
    // The back key asks the host to exit; its answer 0 lets the game close.
    GameLib.back();
    step(1);
    host.awaitAnswers();
    step(30);
    check(GameLib.quitRequested(), "the exit the host granted closes the game");
    check(Arrays.stream(host.received()).anyMatch(c -> c.startsWith("SDK_Exit(")), "exit asked");
    GameLib.destroy();
  }

  /** Creating and destroying the game again and again keeps nothing alive. */
  private void cycles(Path dir) throws Exception {
    List<WeakReference<HostActivity>> activities = new ArrayList<>();
    long settled = 0;
    for (int i = 0; i < 100; i++) {
      HostActivity host = HostActivity.start("player-" + i, "channel");
      activities.add(new WeakReference<>(host));
      check(GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, i), "create " + i);
      GameLib.watchEvents(true);
      step(20);
      take();
      GameLib.destroy();
      host.awaitAnswers();
      check(Arrays.asList(host.received()).contains("setEngineObjectName(\"ADManager\")"),
          "cycle " + i + ": the game registered with this activity: "
              + Arrays.toString(host.received()));
      host.finish();
      if (i == 20) {
        settled = residentKb();
      }
    }
    long grown = residentKb() - settled;
    System.out.println("resident memory grew by " + grown + " kB over 80 cycles");
    // A sanitizer's allocator holds freed memory back on purpose; there it finds leaks itself.
    if (!Boolean.getBoolean("hoops.sanitized")) {
      check(grown < 2048, "resident memory stays flat, grew " + grown + " kB");
    }
    HostPlayer.currentActivity = null;
    for (int i = 0; i < 5 && activities.stream().anyMatch(r -> r.get() != null); i++) {
      System.gc();
      Thread.sleep(50);
    }
    long held = activities.stream().filter(r -> r.get() != null).count();
    check(held == 0, held + " activities are still held by the game after destroy");
  }

  /**
   * Another host thread calls every entry point again and again while the game's thread runs
   * frames and collects events: each call is refused with a line in the host's log, and nothing
   * of the game is touched from there (under the sanitizers a stray write is caught).
   */
  private void threads(Path dir) throws Exception {
    HostActivity host = HostActivity.start("player-1", "channel-9");
    AtomicInteger refused = new AtomicInteger();
    AtomicInteger exists = new AtomicInteger();
    EngineLog log = (level, text) -> {
      if (text.contains("ignored: called from another thread")) {
        refused.incrementAndGet();
      } else if (text.contains("create ignored: the game exists already")) {
        exists.incrementAndGet();
      }
    };
    GameLib.setLog(log);
    check(GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, 3), "create");
    GameLib.watchEvents(true);
    step(30);

    final int calls = 10_000;
    AtomicInteger answered = new AtomicInteger();
    Thread other = new Thread(() -> {
      for (int i = 0; i < calls; i++) {
        GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, i);
        GameLib.frame(FRAME);
        GameLib.touch(GameLib.ACTION_DOWN, 0, 10, 10);
        GameLib.back();
        GameLib.pause();
        GameLib.resume();
        if (GameLib.quitRequested()) {
          answered.incrementAndGet();
        }
        GameLib.watchEvents(i % 2 == 0);
        if (!GameLib.takeEvents().isEmpty()) {
          answered.incrementAndGet();
        }
        GameLib.setLog(log);
        GameLib.destroy();
      }
    });
    other.start();
    while (other.isAlive()) {
      step(1);
    }
    other.join();
    System.out.println(frames + " frames ran while the other thread called in");
    step(30);

    String all = take();
    check(!all.isEmpty(), "the game's thread kept collecting its events");
    for (String line : all.split("\n")) {
      check(line.startsWith("{") && line.endsWith("}"), "a whole event line: " + line);
      check(!line.contains("another thread"), "a refusal reached the game's events: " + line);
    }
    check(answered.get() == 0, answered.get() + " calls from another thread were answered");
    check(refused.get() == 9 * calls, "refusals logged: " + refused.get() + " of " + 9 * calls);
    check(exists.get() == calls, "refused creates logged: " + exists.get() + " of " + calls);
    GameLib.destroy();
    check(GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, 4), "a new game after destroy");
    GameLib.destroy();
    host.finish();
  }

  /** A host answer sent before the game exists, or after it ended, is dropped with a line. */
  private void early(Path dir) throws Exception {
    List<String> hostLog = new CopyOnWriteArrayList<>();
    GameLib.setLog((level, text) -> hostLog.add(level + " " + text));
    HostPlayer.sendMessage("ADManager", "getChannelIdCb", "{\"code\":0,\"channelId\":\"9\"}");
    check(hostLog.stream().anyMatch(l -> l.startsWith(EngineLog.WARNING + " host answer ADManager"
        + ".getChannelIdCb dropped")), "the early answer is dropped with a line: " + hostLog);

    HostActivity host = HostActivity.start("player-1", "channel-9");
    check(GameLib.create(dir.toString(), "{}", WIDTH, HEIGHT, 5), "create");
    GameLib.watchEvents(true);
    step(30);
    host.awaitAnswers();
    step(5);
    check(seen(e -> e.contains("\"ev\":\"message\"") && e.contains("getChannelIdCb")),
        "the game's own request is answered once it runs");
    GameLib.destroy();
    hostLog.clear();
    HostPlayer.sendMessage("ADManager", "exitCb", "{\"code\":0}");
    check(hostLog.stream().anyMatch(l -> l.contains("ADManager.exitCb dropped")),
        "an answer after destroy is dropped with a line: " + hostLog);
    host.finish();
  }

  /** From the first screen to the game scene: agreement, consent if asked, login, a ball. */
  private void enterGame(HostActivity host) throws Exception {
    step(30);
    tap("yes");
    step(150);
    if (GameProbe.locate("yes") != null) {
      tap("yes");
      step(30);
    }
    tap("loginbutton");
    host.awaitAnswers(); // the host answers on its own thread, frames take no real time here
    waitFor(e -> e.contains("\"ev\":\"scene\"") && e.contains("\"start\""), 600,
        "the store after the host's login answer");
    check(Arrays.stream(host.received()).anyMatch(c -> c.startsWith("SDK_Login(")), "login");
    step(200); // the store's panel slides in
    tap("selectitem");
    waitFor(e -> e.contains("\"ev\":\"scene\"") && e.contains("\"game\""), 600, "the game");
  }

  /** One swipe from the ball in hand, once the aim has settled; false when there is none. */
  private boolean shoot() {
    float[] aim = GameProbe.aim();
    if (aim == null) {
      step(1);
      return false;
    }
    step(5);
    float[] again = GameProbe.aim();
    if (again == null || Math.abs(again[0] - aim[0]) > 0.5f || Math.abs(again[1] - aim[1]) > 0.5f) {
      return false; // the shooter is still moving to its position
    }
    int swipe = (int) again[4];
    GameLib.touch(GameLib.ACTION_DOWN, 3, again[0], again[1]);
    step(1);
    for (int i = 1; i <= swipe; i++) {
      float t = (float) i / (swipe + 1);
      float x = again[0] + (again[2] - again[0]) * t;
      float y = again[1] + (again[3] - again[1]) * t;
      GameLib.touch(GameLib.ACTION_MOVE, 3, x, i == 1 && y == again[1] ? y - 1 : y);
      // A second finger on the screen changes nothing.
      GameLib.touch(GameLib.ACTION_POINTER_DOWN, 4, 10, 10);
      step(1);
    }
    GameLib.touch(GameLib.ACTION_UP, 3, again[2], again[3]);
    GameLib.touch(GameLib.ACTION_POINTER_UP, 4, 10, 10);
    step(90);
    return true;
  }

  private void tap(String name) {
    float[] at = GameProbe.locate(name);
    check(at != null, "nothing called " + name + " to tap");
    GameLib.touch(GameLib.ACTION_DOWN, 0, at[0], at[1]);
    step(1);
    GameLib.touch(GameLib.ACTION_UP, 0, at[0], at[1]);
    step(1);
  }

  private void step(int count) {
    for (int i = 0; i < count; i++) {
      GameLib.frame(FRAME);
      frames++;
    }
    events.append(GameLib.takeEvents());
  }

  private String take() {
    events.append(GameLib.takeEvents());
    String all = events.toString();
    events.setLength(0);
    return all;
  }

  private boolean seen(Predicate<String> line) {
    events.append(GameLib.takeEvents());
    return events.toString().lines().anyMatch(line);
  }

  private void waitFor(Predicate<String> line, int limit, String what) {
    for (int i = 0; !seen(line); i++) {
      if (i >= limit) {
        List<String> all = events.toString().lines().toList();
        all.subList(Math.max(0, all.size() - 40), all.size()).forEach(System.err::println);
        fail("no sign of " + what + " within " + limit + " frames");
      }
      step(1);
    }
  }

  private int recordedBest() {
    Matcher m = BEST.matcher(events);
    int best = -1;
    while (m.find()) {
      best = Integer.parseInt(m.group(1));
    }
    return best;
  }

  private static long residentKb() throws IOException {
    System.gc();
    for (String line : Files.readAllLines(new File("/proc/self/status").toPath())) {
      if (line.startsWith("VmRSS:")) {
        return Long.parseLong(line.replaceAll("[^0-9]", ""));
      }
    }
    return 0;
  }

  private static void check(boolean ok, String what) {
    if (!ok) {
      fail(what);
    }
  }

  private static void fail(String what) {
    System.err.println("FAILED: " + what);
    System.exit(1);
  }
}
