package com.hoops.host;

/**
 * The engine player's class as the stand-in sees it: it holds the activity that the game's SDK
 * calls, and carries the activity's answers back into the engine.
 */
public final class HostPlayer {
  /** The activity the game's SDK calls; read once, when the SDK is first used. */
  public static HostActivity currentActivity;

  /**
   * Posts an answer to the operation {@code method} of the scene object {@code object}; the
   * game's library binds it when it is loaded and delivers the answer on the game's main thread
   * (dropped, with a log line, while no game runs).
   */
  public static native void sendMessage(String object, String method, String message);

  private HostPlayer() {}
}
