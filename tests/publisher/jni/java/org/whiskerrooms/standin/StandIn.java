package org.whiskerrooms.standin;

import com.orvanta.sdk.IAdsListener;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The controls and records of the test stand-in of the publisher's library. Like the real one it
 * answers on a thread of its own after a delay; it records what it was asked and keeps weak
 * references to the objects whose release the bridge owes it.
 */
public final class StandIn {
  public static final String USER_ID = "standin-user-17";
  // Outside the Basic Multilingual Plane on purpose: the bridge must carry surrogate pairs.
  public static final String USER_NAME = "Mio \uD83D\uDC31 ねこ";
  public static final String USER_TOKEN = "standin-token-5ecret-9d2f";
  public static final String THREAD_NAME = "standin-library";
  static final long DELAY_MILLIS = 20;

  /** What a rewarded video does: completes, or fails after loading (never completes). */
  public enum Video { COMPLETE, FAIL }

  private static final ScheduledExecutorService LIBRARY_THREAD =
      Executors.newSingleThreadScheduledExecutor(
          r -> {
            Thread t = new Thread(r, THREAD_NAME);
            t.setDaemon(true);
            return t;
          });

  private static final List<String> calls = new ArrayList<>();
  private static final List<WeakReference<Object>> tracked = new ArrayList<>();
  // A real library keeps its listeners in collections, which asks the proxies for hashCode and equals.
  private static final Set<IAdsListener> playing = new HashSet<>();
  private static final List<Runnable> held = new ArrayList<>();
  private static boolean holding;
  private static String refuse;
  private static String initFailure;
  private static Video video = Video.COMPLETE;
  private static Throwable answerFailure;

  private StandIn() {}

  // ---- used by the stand-in's classes

  public static synchronized void record(String call) {
    calls.add(call);
  }

  public static synchronized void track(Object object) {
    tracked.add(new WeakReference<>(object));
  }

  public static void refuseIfAsked(String method) {
    synchronized (StandIn.class) {
      if (!method.equals(refuse)) return;
    }
    throw new IllegalStateException("stand-in refuses " + method + " (token " + USER_TOKEN + ")");
  }

  public static synchronized String initFailure() {
    return initFailure;
  }

  public static void answer(Runnable callback) {
    synchronized (StandIn.class) {
      if (holding) {
        held.add(callback);
        return;
      }
    }
    schedule(callback);
  }

  private static void schedule(Runnable callback) {
    LIBRARY_THREAD.schedule(
        () -> {
          try {
            callback.run();
          } catch (Throwable t) {
            synchronized (StandIn.class) {
              if (answerFailure == null) answerFailure = t;
            }
          }
        },
        DELAY_MILLIS,
        TimeUnit.MILLISECONDS);
  }

  public static void playVideo(IAdsListener listener) {
    Video outcome;
    synchronized (StandIn.class) {
      outcome = video;
      playing.add(listener);
    }
    answer(() -> finishVideo(listener, outcome));
  }

  private static void finishVideo(IAdsListener listener, Video outcome) {
    listener.onAdsLoaded();
    if (outcome == Video.COMPLETE) listener.onAdsComplete();
    synchronized (StandIn.class) {
      playing.remove(listener);
    }
  }

  // ---- test controls (called from the test through JNI)

  public static synchronized void reset() {
    calls.clear();
    tracked.clear();
    playing.clear();
    held.clear();
    holding = false;
    refuse = null;
    initFailure = null;
    video = Video.COMPLETE;
    answerFailure = null;
  }

  /** The next calls of that method throw. */
  public static synchronized void refuse(String method) {
    refuse = method;
  }

  public static synchronized void failInit(String message) {
    initFailure = message;
  }

  public static synchronized void videos(String outcome) {
    video = Video.valueOf(outcome);
  }

  /** On: answers are kept until {@link #deliverHeld}, as a library waiting on the network would. */
  public static synchronized void hold(boolean on) {
    holding = on;
  }

  /** Sends every kept answer from the library's thread and stops holding; returns how many. */
  public static int deliverHeld() {
    List<Runnable> answering;
    synchronized (StandIn.class) {
      answering = new ArrayList<>(held);
      held.clear();
      holding = false;
    }
    for (Runnable callback : answering) schedule(callback);
    return answering.size();
  }

  /** Waits until every answer scheduled so far has been delivered. */
  public static void awaitIdle() throws Exception {
    LIBRARY_THREAD.schedule(() -> {}, DELAY_MILLIS, TimeUnit.MILLISECONDS).get(10, TimeUnit.SECONDS);
  }

  public static synchronized String[] calls() {
    return calls.toArray(new String[0]);
  }

  public static synchronized int count(String call) {
    int n = 0;
    for (String c : calls) n += c.equals(call) ? 1 : 0;
    return n;
  }

  /** The first exception a callback threw into the library's thread, as text, or null. */
  public static synchronized String answerFailure() {
    return answerFailure == null ? null : answerFailure.toString();
  }

  /**
   * How many tracked objects are still alive after the collector has run: an object the bridge
   * still holds a global reference to can never be collected. Finalisers are run too, so proxies
   * whose native listener is released on finalisation have had their turn when this returns.
   */
  public static int liveTracked() throws InterruptedException {
    int alive = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
      System.gc();
      System.runFinalization();
      alive = countAlive();
      if (alive == 0) break;
      Thread.sleep(10);
    }
    System.gc();
    System.runFinalization();
    return alive;
  }

  /** One round of the collector and the finalisers, then a short pause for the finaliser thread. */
  public static void collect() throws InterruptedException {
    System.gc();
    System.runFinalization();
    Thread.sleep(5);
  }

  private static synchronized int countAlive() {
    int alive = 0;
    for (WeakReference<Object> ref : tracked) alive += ref.get() != null ? 1 : 0;
    return alive;
  }

  /** Whether the calling thread is the library's own. */
  public static boolean onLibraryThread() {
    return Thread.currentThread().getName().equals(THREAD_NAME);
  }
}
