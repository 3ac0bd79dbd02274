package org.whiskerrooms.standin;

/** The activity the bridge is handed in tests: all the bridge asks of it is its class loader. */
public final class TestActivity {
  public ClassLoader getClassLoader() {
    return TestActivity.class.getClassLoader();
  }
}
