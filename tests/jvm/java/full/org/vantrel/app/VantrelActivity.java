package org.vantrel.app;

import org.vantrel.test.HostRecorder;

/** A host activity class with every host method; each records its call. */
public final class VantrelActivity {
    private VantrelActivity() {}

    public static native void watchVideoComplete(int result, String name);

    public static native float[] getContentDesignSize();

    // The activity's lifecycle, as its GL surface view's renderer calls it (on the GL thread).
    public static native void nativeLaunch(String assetRoot, String dataDir);

    public static native void nativeSurfaceCreated();

    public static native void nativeSurfaceChanged(int width, int height);

    public static native void nativeDrawFrame();

    public static native void nativeTouchBegan(int pointerId, float x, float y);

    public static native void nativeTouchMoved(int pointerId, float x, float y);

    public static native void nativeTouchEnded(int pointerId, float x, float y);

    public static native void nativeTouchCancelled(int pointerId, float x, float y);

    public static native void nativeBackKey(boolean pressed);

    public static native void nativeTilt(float x, float y, float z, double timestamp);

    public static native void nativePause();

    public static native void nativeResume();

    public static native void nativeEnd();

    /** {width, height, then ARGB pixels top row first}, or null when no frame can be read. */
    public static native int[] nativeReadFrame();

    /** The game's trace lines into the file at path; null or "" switches them off. */
    public static native void nativeTraceTo(String path);

    /** The next pcm.length / 2 frames of the game's sound (16-bit, 44100 Hz, stereo); answers the frames. */
    public static native int nativeRenderAudio(short[] pcm);

    public static void share() {
        HostRecorder.record("share");
    }

    public static void comment() {
        HostRecorder.record("comment");
    }

    public static boolean checkCanSaveImg() {
        HostRecorder.record("checkCanSaveImg");
        return HostRecorder.canSaveImg();
    }

    public static String getCaptureImgPath() {
        HostRecorder.record("getCaptureImgPath");
        return HostRecorder.capturePath();
    }

    public static void flushCameraEnviroment(String path) {
        HostRecorder.record("flushCameraEnviroment", path);
    }

    public static void sendEmail(String path) {
        HostRecorder.record("sendEmail", path);
    }

    public static void showParentsMail() {
        HostRecorder.record("showParentsMail");
    }

    public static void ExitGame() {
        HostRecorder.record("ExitGame");
    }

    public static void showAndordTestLog(String text) {
        HostRecorder.record("showAndordTestLog", text);
    }

    public static void showBannerAD() {
        HostRecorder.record("showBannerAD");
    }

    public static void hideBannerAD() {
        HostRecorder.record("hideBannerAD");
    }

    public static void showInterstitialAd() {
        HostRecorder.record("showInterstitialAd");
    }

    public static boolean hasNaiveAd() {
        HostRecorder.record("hasNaiveAd");
        return false;
    }

    public static void showNativeAd(int x, int y, int width, int height) {
        HostRecorder.record("showNativeAd", x, y, width, height);
    }

    public static void hideNativeAd() {
        HostRecorder.record("hideNativeAd");
    }

    public static boolean hasVideoAd() {
        HostRecorder.record("hasVideoAd");
        return false;
    }

    public static void playVideo(String name) {
        HostRecorder.record("playVideo", name);
    }
}
