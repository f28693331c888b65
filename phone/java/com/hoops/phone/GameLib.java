package com.hoops.phone;

/**
 * The game's native library as the host activity drives it. Load it with
 * {@code System.loadLibrary("hoops")}; then call {@link #create} when the activity is created and
 * every other method from that same thread (the one that renders the game's frames).
 */
public final class GameLib {
  /** Touch actions, the phone's own motion-event codes. */
  public static final int ACTION_DOWN = 0;

  public static final int ACTION_UP = 1;
  public static final int ACTION_MOVE = 2;
  public static final int ACTION_CANCEL = 3;
  public static final int ACTION_POINTER_DOWN = 5;
  public static final int ACTION_POINTER_UP = 6;

  /**
   * Creates the game and opens its first scene. {@code dataDir} keeps the saved record; {@code
   * settingsJson} holds settings-file members (null or empty for the defaults); the surface size
   * is in pixels. False when a game exists already or the surface is empty.
   */
  public static native boolean create(
      String dataDir, String settingsJson, int width, int height, long seed);

  /** Runs one frame of {@code seconds} of real time. */
  public static native void frame(float seconds);

  /** One pointer of a touch event, in surface pixels from the top left. */
  public static native void touch(int action, int pointerId, float x, float y);

  /** The back key. */
  public static native void back();

  /** The activity is paused: game time stops and the saved record is made durable. */
  public static native void pause();

  public static native void resume();

  /** True once the game asks to close (the SDK granted the exit): finish the activity. */
  public static native boolean quitRequested();

  /** Ends the game; a later create starts a new one. */
  public static native void destroy();

  /** Where the game's log lines go when nothing else listens; null for standard error. */
  public static native void setLog(EngineLog log);

  /** Collects the game's events (one JSON object a line) while on. */
  public static native void watchEvents(boolean on);

  /** The events collected since the last call. */
  public static native String takeEvents();

  private GameLib() {}
}
