package org.vantrel.app;

import org.vantrel.test.HostRecorder;

/**
 * A host activity class of an older host: no saving or e-mail methods, the native advertisement with
 * another signature, and no design-size native.
 */
public final class VantrelActivity {
    private VantrelActivity() {}

    public static native void watchVideoComplete(int result, String name);

    public static void share() {
        HostRecorder.record("share");
    }

    public static void showNativeAd(float x, float y, float width, float height) {
        HostRecorder.record("showNativeAd", x, y, width, height);
    }
}
