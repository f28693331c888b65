package com.hoops.phone;

/** Receives the game's log lines; a phone host forwards them to its own log. */
public interface EngineLog {
  int INFO = 0;
  int WARNING = 1;
  int ERROR = 2;

  /** One line, on the thread that logged it; must not call back into the game. */
  void line(int level, String text);
}
