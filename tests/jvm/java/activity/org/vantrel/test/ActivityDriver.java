package org.vantrel.test;

import org.vantrel.app.VantrelActivity;

/**
 * Plays the Android activity in a plain JVM: loads the library as the activity does
 * (System.loadLibrary), stands in for the GL surface view with a test surface, and makes the calls its
 * renderer and its input handlers make, on one thread, as the GL thread does. It goes from the home page
 * to patient selection with a tap, reads the frames back through the library, goes to the background
 * with the GL context lost and comes back, and checks the pictures on the way; then it chooses the first
 * patient and treats the first page with the touches of a recorded script, and checks the game's trace
 * (which the library writes into a file) and the picture. All along, a speaker thread pulls the game's sound
 * as PCM, as the activity's AudioTrack does, and the driver checks that the home page's music and the
 * page's effects arrive and are not silence. Exits 0 when every check holds, 1 at the first
 * that does not.
 *
 * Arguments: asset folder, data folder, surface width, surface height, page script (input-script lines
 * "T down|move|up|tap X Y", T in seconds from the game screen's first frame, X Y in design points).
 */
public final class ActivityDriver {
    // The home page's start button, in design points from the lower left of 640 x 1066 (the shipped
    // home page layout puts it there).
    private static final float START_X = 320.0f;
    private static final float START_Y = 300.0f;
    private static final float DESIGN_WIDTH = 640.0f;
    private static final float DESIGN_HEIGHT = 1066.0f;

    // The patient in the middle of the carousel on patient selection.
    private static final float CAROUSEL_CENTRE_X = 320.0f;
    private static final float CAROUSEL_CENTRE_Y = 503.0f;

    private static int width;
    private static int height;
    private static java.io.File trace;

    private ActivityDriver() {}

    public static void main(String[] arguments) throws InterruptedException {
        if (arguments.length != 5) {
            fail("usage: ActivityDriver ASSETS DATA WIDTH HEIGHT PAGE-SCRIPT");
        }
        width = Integer.parseInt(arguments[2]);
        height = Integer.parseInt(arguments[3]);
        System.loadLibrary("vantrel_android");
        System.loadLibrary("vantrel_test_surface");

        // 1. Start: the activity launches the game, then the surface view's renderer gets its surface.
        check(TestSurface.create(width, height), "a GL context on a test surface");
        // The trace goes into the data folder, which the game would only make at its launch.
        new java.io.File(arguments[1]).mkdirs();
        trace = new java.io.File(arguments[1], "trace.txt");
        VantrelActivity.nativeTraceTo(trace.getPath());
        check(trace.exists(), "the library writes its trace into " + trace);
        Speaker speaker = new Speaker();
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
        // The home page's music, as the speaker thread pulls it (it waits for the frames to come, not for
        // a time).
        long pulled = waitForSound(speaker, "the home page's music");
        check(speaker.peak() > 1000, "the home page's music arrives as PCM and is not silence (peak "
              + speaker.peak() + " in " + pulled + " frames)");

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

        // 6. The first patient's first page: the start button, the patient in the middle of the carousel,
        // and once the game screen is up, the lamp and the tools as the script has them, to the arrow.
        int selections = tracedCount("screen role-select");
        tapDesign(START_X, START_Y);
        runUntilTraced("screen role-select", selections + 1, 20.0);
        runFor(1.0);
        tapDesign(CAROUSEL_CENTRE_X, CAROUSEL_CENTRE_Y);
        runUntilTraced("screen game", 1, 20.0);
        runFor(0.3);
        int[] dark = frame("game screen before the lamp");
        speaker.resetPeak();
        playScript(readScript(arguments[4]));
        runUntilTraced("fsm game 2->3", 1, 30.0);
        check(traced("page 1 cleared"), "the first page is cleared (the trace says so)");
        check(traced("cured "), "ailments are cured on the way");
        // The music and the page's effects went on arriving during the page.
        check(speaker.peak() > 1000, "the page's sound arrives as PCM and is not silence (peak " + speaker.peak()
              + ")");
        runFor(1.0);
        int[] treated = frame("second page");
        double lit = differingShare(dark, treated);
        check(lit > 0.2, "the lamp is on and the tray on its second page (" + percent(lit) + " of pixels changed)");

        // 7. The end of the activity, on the GL thread while the context is still there.
        VantrelActivity.nativeEnd();
        // A pull after the end is silence, not a fault.
        speaker.resetPeak();
        long ended = speaker.frames();
        waitForFramesAfter(speaker, ended);
        check(speaker.peak() == 0, "after the end the speaker pulls silence (peak " + speaker.peak() + ")");
        speaker.stop();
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

    // Frames until the speaker has pulled a second of sound with something in it; fails after 20 s.
    // Answers the frames pulled.
    private static long waitForSound(Speaker speaker, String what) throws InterruptedException {
        long end = System.nanoTime() + 20_000_000_000L;
        while (System.nanoTime() < end) {
            if (speaker.frames() > 44100 && speaker.peak() > 0) {
                return speaker.frames();
            }
            VantrelActivity.nativeDrawFrame();
            Thread.sleep(16);
        }
        fail(what + ": the speaker pulled " + speaker.frames() + " frames in 20 s, the loudest " + speaker.peak());
        return 0;
    }

    // Waits until the speaker has pulled more than `frames` frames; fails after 20 s.
    private static void waitForFramesAfter(Speaker speaker, long frames) throws InterruptedException {
        long end = System.nanoTime() + 20_000_000_000L;
        while (speaker.frames() <= frames + 2048) {
            if (System.nanoTime() > end) {
                fail("the speaker pulled nothing after the end");
            }
            Thread.sleep(16);
        }
    }

    private static void tapDesign(float designX, float designY) {
        float x = designX / DESIGN_WIDTH * width;
        float y = (1.0f - designY / DESIGN_HEIGHT) * height;
        VantrelActivity.nativeTouchBegan(0, x, y);
        VantrelActivity.nativeDrawFrame();
        VantrelActivity.nativeTouchEnded(0, x, y);
        VantrelActivity.nativeDrawFrame();
    }

    // How many lines of the trace so far hold `what`.
    private static int tracedCount(String what) {
        String text;
        try {
            text = new String(java.nio.file.Files.readAllBytes(trace.toPath()),
                              java.nio.charset.StandardCharsets.UTF_8);
        } catch (java.io.IOException e) {
            return 0;
        }
        int count = 0;
        for (int at = text.indexOf(" " + what); at >= 0; at = text.indexOf(" " + what, at + 1)) {
            ++count;
        }
        return count;
    }

    private static boolean traced(String what) {
        return tracedCount(what) > 0;
    }

    // Frames until `times` lines of the trace hold `what`; fails after `seconds` of wall time.
    private static void runUntilTraced(String what, int times, double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            if (tracedCount(what) >= times) {
                return;
            }
            VantrelActivity.nativeDrawFrame();
            Thread.sleep(16);
        }
        fail("the trace has " + tracedCount(what) + " lines with \"" + what + "\", not " + times + ", after "
             + seconds + " s");
    }

    // One scripted touch: time (s), kind, surface point.
    private static final class Touch {
        final double time;
        final String kind;
        final float x;
        final float y;

        Touch(double time, String kind, float x, float y) {
            this.time = time;
            this.kind = kind;
            this.x = x;
            this.y = y;
        }
    }

    private static java.util.List<Touch> readScript(String path) {
        java.util.List<Touch> touches = new java.util.ArrayList<>();
        try {
            for (String line : java.nio.file.Files.readAllLines(java.nio.file.Paths.get(path))) {
                String[] words = line.split("#", 2)[0].trim().split("\\s+");
                if (words.length < 4) {
                    continue;
                }
                float x = Float.parseFloat(words[2]) / DESIGN_WIDTH * width;
                float y = (1.0f - Float.parseFloat(words[3]) / DESIGN_HEIGHT) * height;
                touches.add(new Touch(Double.parseDouble(words[0]), words[1], x, y));
            }
        } catch (java.io.IOException | NumberFormatException e) {
            fail("the page script " + path + " cannot be read: " + e);
        }
        check(!touches.isEmpty(), "the page script " + path + " has touches");
        return touches;
    }

    // The touches at their times from now, with frames at about 60 a second between them.
    private static void playScript(java.util.List<Touch> touches) throws InterruptedException {
        long start = System.nanoTime();
        int next = 0;
        while (next < touches.size()) {
            double now = (System.nanoTime() - start) / 1e9;
            while (next < touches.size() && touches.get(next).time <= now) {
                Touch touch = touches.get(next++);
                switch (touch.kind) {
                case "down":
                    VantrelActivity.nativeTouchBegan(0, touch.x, touch.y);
                    break;
                case "move":
                    VantrelActivity.nativeTouchMoved(0, touch.x, touch.y);
                    break;
                case "up":
                    VantrelActivity.nativeTouchEnded(0, touch.x, touch.y);
                    break;
                case "tap":
                    VantrelActivity.nativeTouchBegan(0, touch.x, touch.y);
                    VantrelActivity.nativeDrawFrame();
                    VantrelActivity.nativeTouchEnded(0, touch.x, touch.y);
                    break;
                default:
                    fail("the page script has an unknown touch \"" + touch.kind + "\"");
                }
            }
            VantrelActivity.nativeDrawFrame();
            Thread.sleep(16);
        }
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
        // Ended as an activity ends, the library is not torn down under a running game by the exit.
        VantrelActivity.nativeEnd();
        System.exit(1);
    }
}
