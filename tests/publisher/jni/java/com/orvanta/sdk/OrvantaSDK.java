package com.orvanta.sdk;

import org.whiskerrooms.standin.StandIn;

/** Test stand-in: initialisation, the privacy policy and the exit flow. */
public final class OrvantaSDK {
  private static final OrvantaSDK INSTANCE = new OrvantaSDK();

  public static OrvantaSDK getInstance() {
    return INSTANCE;
  }

  public void init(Object activity, IInitListener listener) {
    StandIn.record("init");
    StandIn.refuseIfAsked("init");
    if (activity == null || listener == null) throw new NullPointerException("init needs an activity and a listener");
    StandIn.track(listener);
    String failure = StandIn.initFailure();
    if (failure != null) {
      StandIn.answer(() -> listener.onInitializeFailed(failure));
      return;
    }
    UserInfo user = new UserInfo(StandIn.USER_ID, StandIn.USER_NAME, StandIn.USER_TOKEN);
    StandIn.track(user);
    StandIn.answer(() -> listener.onInitialized(user));
  }

  public void PrivacyPolicy() {
    StandIn.record("PrivacyPolicy");
    StandIn.refuseIfAsked("PrivacyPolicy");
  }

  public void exit() {
    StandIn.record("exit");
    StandIn.refuseIfAsked("exit");
  }
}
