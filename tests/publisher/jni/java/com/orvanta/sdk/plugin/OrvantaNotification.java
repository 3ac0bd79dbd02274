package com.orvanta.sdk.plugin;

/** Test stand-in: the notification service, reached only through its instance. */
public final class OrvantaNotification {
  private static final OrvantaNotification INSTANCE = new OrvantaNotification();

  public static OrvantaNotification getInstance() {
    return INSTANCE;
  }
}
