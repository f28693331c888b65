package com.hoops.phonetest;

/**
 * What the tests' build of the game library tells an automated player, from what the screen
 * shows. Call from the thread that created the game.
 */
public final class GameProbe {
  /**
   * Where a perfect player would press and let go now: {press x, press y, release x, release y,
   * frames of the swipe} in surface pixels from the top left, or null while no ball waits in the
   * hand.
   */
  public static native float[] aim();

  /**
   * Where to touch the shown object {@code name} (a button, or the ball): {x, y} in surface pixels
   * from the top left, or null when nothing of that name is shown.
   */
  public static native float[] locate(String name);

  private GameProbe() {}
}
