package org.whiskerrooms;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Proxy;

/**
 * The Java half of the publisher bridge. Native code cannot implement a Java interface, so a
 * listener the publisher's library calls is a java.lang.reflect.Proxy whose handler forwards every
 * interface call to native code with the handle of the native listener. The bridge also calls the
 * library through {@link #invoke} and {@link #callStatic}, by method name and argument count, so
 * native code needs no Java signatures of the library.
 *
 * The native methods are registered by the bridge when it loads this class.
 */
public final class NativeProxy implements InvocationHandler {
  private final long handle;

  private NativeProxy(long handle) {
    this.handle = handle;
  }

  /** A proxy implementing the named interface, loaded through the loader of this class. */
  public static Object create(String interfaceName, long handle) throws ClassNotFoundException {
    ClassLoader loader = NativeProxy.class.getClassLoader();
    Class<?> iface = Class.forName(interfaceName, false, loader);
    if (!iface.isInterface()) throw new IllegalArgumentException(interfaceName + " is not an interface");
    return Proxy.newProxyInstance(loader, new Class<?>[] {iface}, new NativeProxy(handle));
  }

  /** Calls the public method of that name and argument count whose parameters take the arguments. */
  public static void invoke(Object target, String method, Object[] args) throws Throwable {
    if (target == null) throw new NullPointerException("no object to call " + method + " on");
    call(target.getClass(), target, method, args, false);
  }

  /** Calls the public static method of that name without arguments and returns its result. */
  public static Object callStatic(Class<?> cls, String method) throws Throwable {
    return call(cls, null, method, new Object[0], true);
  }

  @Override
  public Object invoke(Object proxy, Method method, Object[] args) {
    // The library may keep listeners in collections or print them: Object's own methods are
    // answered here instead of reaching native code, which knows only the interface's methods.
    if (method.getDeclaringClass() == Object.class) {
      switch (method.getName()) {
        case "equals":
          return proxy == args[0];
        case "hashCode":
          return System.identityHashCode(proxy);
        default:
          return "NativeProxy[" + method.getDeclaringClass().getName() + "#" + handle + "]";
      }
    }
    nativeInvoke(handle, method.getName(), args);
    return defaultValue(method.getReturnType());
  }

  // The native listener lives as long as its proxy: once the library lets go of the proxy, the
  // handle is released. Finalisation is used because it exists on every runtime the game runs on.
  @Override
  @SuppressWarnings({"deprecation", "removal"})
  protected void finalize() {
    nativeRelease(handle);
  }

  private static Object call(Class<?> cls, Object target, String name, Object[] args, boolean wantStatic)
      throws Throwable {
    Object[] actual = args == null ? new Object[0] : args;
    for (Method m : cls.getMethods()) {
      if (!m.getName().equals(name) || Modifier.isStatic(m.getModifiers()) != wantStatic) continue;
      if (!accepts(m.getParameterTypes(), actual)) continue;
      try {
        return m.invoke(target, actual);
      } catch (IllegalAccessException e) {
        // A public method of a class that is not public itself (an implementation behind an interface).
        m.setAccessible(true);
        try {
          return m.invoke(target, actual);
        } catch (InvocationTargetException inner) {
          throw inner.getCause();
        }
      } catch (InvocationTargetException e) {
        // The library's own exception, not the reflection wrapper, is what the bridge reports.
        throw e.getCause();
      }
    }
    throw new NoSuchMethodException(cls.getName() + "." + name + " with " + actual.length + " argument(s)");
  }

  private static boolean accepts(Class<?>[] params, Object[] args) {
    if (params.length != args.length) return false;
    for (int i = 0; i < params.length; ++i) {
      if (args[i] == null) {
        if (params[i].isPrimitive()) return false;
      } else if (!params[i].isInstance(args[i])) {
        return false;
      }
    }
    return true;
  }

  private static Object defaultValue(Class<?> type) {
    if (!type.isPrimitive() || type == void.class) return null;
    if (type == boolean.class) return false;
    if (type == char.class) return '\0';
    if (type == float.class) return 0f;
    if (type == double.class) return 0d;
    if (type == long.class) return 0L;
    if (type == int.class) return 0;
    if (type == short.class) return (short) 0;
    return (byte) 0;
  }

  private static native void nativeInvoke(long handle, String method, Object[] args);

  private static native void nativeRelease(long handle);
}
