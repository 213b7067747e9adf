package org.vantrel.test;

import org.vantrel.app.VantrelActivity;

/**
 * Plays the Android activity in a plain JVM: loads the library as the activity does
 * (System.loadLibrary), stands in for the GL surface view with a test surface, and makes the calls its
 * renderer and its input handlers make, on one thread, as the GL thread does. It goes from the home page
 * to patient selection with a tap, reads the frames back through the library, goes to the background
 * with the GL context lost and comes back, and checks the pictures on the way. Exits 0 when every check
 * holds, 1 at the first that does not.
 *
 * Arguments: asset folder, data folder, surface width, surface height.
 */
public final class ActivityDriver {
    // The home page's start button, in design points from the lower left of 640 x 1066 (the shipped
    // home page layout puts it there).
    private static final float START_X = 320.0f;
    private static final float START_Y = 300.0f;
    private static final float DESIGN_WIDTH = 640.0f;
    private static final float DESIGN_HEIGHT = 1066.0f;

    private static int width;
    private static int height;

    private ActivityDriver() {}

    public static void main(String[] arguments) throws InterruptedException {
        if (arguments.length != 4) {
            fail("usage: ActivityDriver ASSETS DATA WIDTH HEIGHT");
        }
        width = Integer.parseInt(arguments[2]);
        height = Integer.parseInt(arguments[3]);
        System.loadLibrary("vantrel_android");
        System.loadLibrary("vantrel_test_surface");

        // 1. Start: the activity launches the game, then the surface view's renderer gets its surface.
        check(TestSurface.create(width, height), "a GL context on a test surface");
        VantrelActivity.nativeLaunch(arguments[0], arguments[1]);
        VantrelActivity.nativeSurfaceCreated();
        VantrelActivity.nativeSurfaceChanged(width, height);

        // 2. The logo, loading and the fade to the home page. Waits go by what the game tells the host
        // (every screen asks it to hide the banner when it comes in), not by the clock: on a loaded
        // machine frames come late, and the game moves on by at most a quarter second a frame.
        HostRecorder.takeCalls();
        runUntilHostCalls("hideBannerAD()", 2, "the logo screen, then the home page");
        runFor(0.6);
        float[] design = VantrelActivity.getContentDesignSize();
        check(design != null && design[0] == DESIGN_WIDTH && design[1] == DESIGN_HEIGHT,
              "the design size is 640 x 1066 once frames run");
        int[] home = frame("home page");
        check(distinctColours(home) > 500, "the home page is a picture, not a flat colour ("
              + distinctColours(home) + " colours)");

        // 3. A tap on the start button: the button squashes (0.6 s), then the fade to patient selection.
        float x = START_X / DESIGN_WIDTH * width;
        float y = (1.0f - START_Y / DESIGN_HEIGHT) * height;
        VantrelActivity.nativeTouchBegan(0, x, y);
        VantrelActivity.nativeDrawFrame();
        VantrelActivity.nativeTouchEnded(0, x, y);
        runUntilHostCalls("hideBannerAD()", 3, "patient selection and its menu frame, after the tap");
        runFor(0.6);
        int[] selection = frame("patient selection");
        check(distinctColours(selection) > 500, "patient selection is a picture");
        double changed = differingShare(home, selection);
        check(changed > 0.2, "patient selection is another picture (" + percent(changed) + " of pixels changed)");

        // 4. To the background, where Android takes the GL context away, and back with a new one.
        VantrelActivity.nativePause();
        TestSurface.destroy();
        Thread.sleep(100);
        check(TestSurface.create(width, height), "a new GL context on the test surface");
        VantrelActivity.nativeResume();
        VantrelActivity.nativeSurfaceCreated();
        VantrelActivity.nativeSurfaceChanged(width, height);
        VantrelActivity.nativeDrawFrame();
        int[] restored = frame("patient selection after the new context");
        double lost = differingShare(selection, restored);
        check(lost < 0.02, "every picture, sheet and text is drawn again on the new context ("
              + percent(lost) + " of pixels differ from before the background)");

        // 5. The back key on patient selection goes back to the home page.
        VantrelActivity.nativeBackKey(true);
        VantrelActivity.nativeDrawFrame();
        VantrelActivity.nativeBackKey(false);
        // From patient selection the game goes home and hides the native advertisement; from the home
        // page it would ask the host to exit.
        String[] calls = runUntilHostCalls("hideNativeAd()", 1, "the back key on patient selection");
        check(!java.util.Arrays.asList(calls).contains("ExitGame()"), "the back key did not exit the game");
        runFor(0.6);
        int[] back = frame("home page after the back key");
        double left = differingShare(restored, back);
        check(left > 0.2, "the back key leaves patient selection (" + percent(left) + " of pixels changed)");
        double again = differingShare(home, back);
        check(again < 0.1, "the home page looks as it did (" + percent(again) + " of pixels differ)");

        // 6. The end of the activity, on the GL thread while the context is still there.
        VantrelActivity.nativeEnd();
        TestSurface.destroy();
        System.out.println("ActivityDriver: every check held");
    }

    // Frames until the game has made `call` to the host `times` times since the last wait; fails after
    // 20 s. Answers the calls it saw.
    private static String[] runUntilHostCalls(String call, int times, String what) throws InterruptedException {
        long end = System.nanoTime() + 20_000_000_000L;
        java.util.List<String> seen = new java.util.ArrayList<>();
        while (System.nanoTime() < end) {
            VantrelActivity.nativeDrawFrame();
            seen.addAll(java.util.Arrays.asList(HostRecorder.takeCalls()));
            if (java.util.Collections.frequency(seen, call) >= times) {
                return seen.toArray(new String[0]);
            }
            Thread.sleep(16);
        }
        fail(what + ": " + call + " not made " + times + " times in 20 s (calls: " + seen + ")");
        return null;
    }

    // Frames at about 60 a second for `seconds` of wall time.
    private static void runFor(double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            VantrelActivity.nativeDrawFrame();
            Thread.sleep(16);
        }
    }

    private static int[] frame(String what) {
        int[] read = VantrelActivity.nativeReadFrame();
        check(read != null, "the frame of the " + what + " can be read back");
        check(read[0] == width && read[1] == height, "the " + what + " frame has the surface's size");
        return read;
    }

    private static int distinctColours(int[] frame) {
        java.util.HashSet<Integer> colours = new java.util.HashSet<>();
        for (int i = 2; i < frame.length; ++i) {
            colours.add(frame[i]);
        }
        return colours.size();
    }

    // The share of pixels of which some channel differs by more than a little.
    private static double differingShare(int[] a, int[] b) {
        int differing = 0;
        for (int i = 2; i < a.length; ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                int difference = ((a[i] >>> shift) & 0xff) - ((b[i] >>> shift) & 0xff);
                if (Math.abs(difference) > 16) {
                    ++differing;
                    break;
                }
            }
        }
        return (double) differing / (a.length - 2);
    }

    private static String percent(double share) {
        return String.format("%.1f%%", share * 100.0);
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            fail(what);
        }
    }

    private static void fail(String what) {
        System.out.println("ActivityDriver: FAILED: " + what);
        System.exit(1);
    }
}
