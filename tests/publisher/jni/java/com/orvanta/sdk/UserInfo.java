package com.orvanta.sdk;

/** Test stand-in: the user the library reports after initialisation. */
public final class UserInfo {
  private final String id;
  private final String name;
  private final String token;

  public UserInfo(String id, String name, String token) {
    this.id = id;
    this.name = name;
    this.token = token;
  }

  public String getUserId() {
    return id;
  }

  public String getUserName() {
    return name;
  }

  public String getUserToken() {
    return token;
  }
}
