package com.orvanta.sdk.impl;

import org.whiskerrooms.standin.StandIn;

/** Test stand-in: the customer-service contact dialog. */
public final class OrvantaDefaultCSPhone {
  private static final OrvantaDefaultCSPhone INSTANCE = new OrvantaDefaultCSPhone();

  public static OrvantaDefaultCSPhone getInstance() {
    return INSTANCE;
  }

  public void CSContactInformationDialog(String title, String message) {
    StandIn.record("CSContactInformationDialog(" + title + "|" + message + ")");
    StandIn.refuseIfAsked("CSContactInformationDialog");
  }
}
