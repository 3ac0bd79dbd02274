package com.orvanta.sdk.plugin;

import com.orvanta.sdk.IAdsListener;
import org.whiskerrooms.standin.StandIn;

/** Test stand-in: interstitials and rewarded videos, answered on the library's thread. */
public final class OrvantaAds {
  private static final OrvantaAds INSTANCE = new OrvantaAds();

  public static OrvantaAds getInstance() {
    return INSTANCE;
  }

  public void interstitialAd() {
    StandIn.record("interstitialAd");
    StandIn.refuseIfAsked("interstitialAd");
  }

  public void rewardedVideoAd(IAdsListener listener) {
    StandIn.record("rewardedVideoAd");
    StandIn.refuseIfAsked("rewardedVideoAd");
    if (listener == null) throw new NullPointerException("rewardedVideoAd needs a listener");
    StandIn.track(listener);
    StandIn.playVideo(listener);
  }
}
