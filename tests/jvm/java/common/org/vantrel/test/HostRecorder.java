package org.vantrel.test;

import java.util.ArrayList;
import java.util.List;
import org.vantrel.app.VantrelActivity;

/**
 * Records the host calls that the native library makes and chooses what the host answers. The JVM tests
 * read it back through JNI.
 */
public final class HostRecorder {
    private static final List<String> calls = new ArrayList<>();
    private static String lastText = "";
    private static boolean canSaveImg = true;
    private static String capturePath = null;
    private static String throwingMethod = "";

    private HostRecorder() {}

    /** Records "method(argument,argument)"; throws when the test asked this method to fail. */
    public static synchronized void record(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0) {
                line.append(',');
            }
            line.append(arguments[i]);
            if (arguments[i] instanceof String) {
                lastText = (String) arguments[i];
            }
        }
        calls.add(line.append(')').toString());
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException(method + " failed on purpose");
        }
    }

    /** The calls recorded since the last take, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    /** The characters of the last string argument, as code points. */
    public static synchronized int[] lastTextCodePoints() {
        return lastText.codePoints().toArray();
    }

    public static synchronized void answerCanSaveImg(boolean answer) {
        canSaveImg = answer;
    }

    /** The capture path to answer, from code points; null answers null. */
    public static synchronized void answerCapturePath(int[] codePoints) {
        capturePath = codePoints == null ? null : new String(codePoints, 0, codePoints.length);
    }

    /** The method that throws from now on; "" for none. */
    public static synchronized void throwFrom(String method) {
        throwingMethod = method;
    }

    public static synchronized boolean canSaveImg() {
        return canSaveImg;
    }

    public static synchronized String capturePath() {
        return capturePath;
    }

    /** The Java threads alive now, native threads attached to the VM included. */
    public static int liveThreadCount() {
        return Thread.getAllStackTraces().size();
    }

    /** Calls the native video result from a new Java thread, as the host does, and waits for it. */
    public static void completeVideoOnThread(int result, String name) throws InterruptedException {
        Thread host = new Thread(() -> VantrelActivity.watchVideoComplete(result, name), "host-video");
        host.start();
        host.join();
    }
}
