package com.orvanta.sdk;

/** Test stand-in: what the game's initialisation listener answers to. */
public interface IInitListener {
  void onInitialized(UserInfo userInfo);

  void onInitializeFailed(String message);
}
