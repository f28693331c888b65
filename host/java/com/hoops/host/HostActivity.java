package com.hoops.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * A stand-in for the phone's host activity with the publisher SDK: the twelve methods the game
 * calls, answering like the SDK does, later and from the SDK's own callback thread.
 */
public final class HostActivity {
  private final String openId;
  private final String channelId;
  private final List<String> received = new ArrayList<>();
  private final ExecutorService callbacks =
      Executors.newSingleThreadExecutor(
          task -> {
            Thread thread = new Thread(task, "sdk-callbacks");
            thread.setDaemon(true);
            return thread;
          });
  private volatile String engineObjectName;

  public HostActivity(String openId, String channelId) {
    this.openId = openId;
    this.channelId = channelId;
  }

  /** Creates an activity and makes it the engine player's current one. */
  public static HostActivity start(String openId, String channelId) {
    HostActivity activity = new HostActivity(openId, channelId);
    HostPlayer.currentActivity = activity;
    return activity;
  }

  public void setEngineObjectName(String name) {
    record("setEngineObjectName", name);
    engineObjectName = name;
  }

  public void SDK_Login(String type) {
    record("SDK_Login", type);
    answer("loginCb", "{\"code\":0,\"data\":{\"vlOpenId\":" + quote(openId) + "}}");
  }

  public void SDK_Logout(String gameUserInfoJson) {
    record("SDK_Logout", gameUserInfoJson);
    answer("logoutCb", "{\"code\":0}");
  }

  public void SDK_Pay(
      String payType,
      int payMoney,
      String productName,
      String productId,
      String extra,
      String gameUserInfoJson) {
    record("SDK_Pay", payType, payMoney, productName, productId, extra, gameUserInfoJson);
    answer("payCb", "{\"code\":0}");
  }

  public void getGameServerList() {
    record("getGameServerList");
    answer("serverListCb", "{\"code\":0,\"data\":{\"GameExchangeInfo\":[]}}");
  }

  public void checkSingleOrder() {
    record("checkSingleOrder");
    answer("checkSingleOrderCb", "{\"code\":0}");
  }

  public void SDK_GameRoleLogin(String gameUserInfoJson) {
    record("SDK_GameRoleLogin", gameUserInfoJson);
  }

  public void SDK_SubmitExtendData(String type, String gameUserInfoJson) {
    record("SDK_SubmitExtendData", type, gameUserInfoJson);
  }

  public void showAd(String type, String gamepositionsId) {
    record("showAd", type, gamepositionsId);
    // The SDK needs to know which kind of ad to show; it refuses a call without.
    Objects.requireNonNull(type, "showAd: type is null");
    answer("showAdCb", "{\"code\":0}");
    answer("showAdCb", "{\"code\":3}");
  }

  public void SDK_Exit(String gameUserInfoJson) {
    record("SDK_Exit", gameUserInfoJson);
    answer("exitCb", "{\"code\":0}");
  }

  public void jumpLeisureSubject() {
    record("jumpLeisureSubject");
  }

  public void getChannelId() {
    record("getChannelId");
    String data = "{\"channelId\":" + quote(channelId) + "}";
    answer("getChannelIdCb", "{\"code\":0,\"data\":" + quote(data) + "}");
  }

  /** Every call so far as method(arguments): texts quoted, null as null, integers bare. */
  public synchronized String[] received() {
    return received.toArray(new String[0]);
  }

  /** Returns once every answer sent so far has been handed to the engine. */
  public void awaitAnswers() throws Exception {
    callbacks.submit(() -> {}).get();
  }

  private CountDownLatch held;

  /** The activity ends: its SDK's callback thread stops once the answers sent so far are out. */
  public void finish() {
    callbacks.shutdown();
  }

  /** Answers wait until releaseAnswers(): a test can then choose when they arrive. */
  public synchronized void holdAnswers() {
    CountDownLatch latch = new CountDownLatch(1);
    held = latch;
    callbacks.execute(
        () -> {
          try {
            latch.await();
          } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
          }
        });
  }

  /** Lets the answers held since holdAnswers() go. */
  public synchronized void releaseAnswers() {
    if (held != null) {
      held.countDown();
      held = null;
    }
  }

  private void answer(String method, String message) {
    String object = engineObjectName;
    if (object == null) {
      return; // nobody has told the SDK where answers go
    }
    callbacks.execute(() -> HostPlayer.sendMessage(object, method, message));
  }

  private synchronized void record(String method, Object... args) {
    StringBuilder call = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; i++) {
      if (i > 0) {
        call.append(',');
      }
      Object arg = args[i];
      call.append(arg instanceof String ? quote((String) arg) : String.valueOf(arg));
    }
    received.add(call.append(')').toString());
  }

  private static String quote(String text) {
    if (text == null) {
      return "null";
    }
    StringBuilder out = new StringBuilder("\"");
    for (char c : text.toCharArray()) {
      switch (c) {
        case '"' -> out.append("\\\"");
        case '\\' -> out.append("\\\\");
        case '\n' -> out.append("\\n");
        case '\r' -> out.append("\\r");
        case '\t' -> out.append("\\t");
        default -> {
          if (c < 0x20) {
            out.append(String.format("\\u%04X", (int) c));
          } else {
            out.append(c);
          }
        }
      }
    }
    return out.append('"').toString();
  }
}
