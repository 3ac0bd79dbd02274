package com.orvanta.sdk;

/** Test stand-in: what the game's advertisement listener answers to. */
public interface IAdsListener {
  void onAdsLoaded();

  void onAdsComplete();
}
