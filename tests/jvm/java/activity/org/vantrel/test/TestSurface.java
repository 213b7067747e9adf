package org.vantrel.test;

/**
 * The GL surface a test stands in for Android's surface view with: a GLES 2 context current on an
 * offscreen surface of the calling thread. Destroying it loses every GL object made in it, as Android
 * does when it takes the context of a paused activity away.
 */
public final class TestSurface {
    private TestSurface() {}

    /** False when no context can be made (the reason is in the log). */
    public static native boolean create(int width, int height);

    public static native void destroy();
}
