package org.vantrel.test;

import org.vantrel.app.VantrelActivity;

/**
 * Stands in for the activity's AudioTrack: a thread of its own that pulls the game's sound through
 * nativeRenderAudio, a buffer of 1024 frames (signed 16-bit, 44100 Hz, stereo) at a time, and keeps the
 * loudest sample it has seen, so that the driver can tell that the game's sound arrives and is not
 * silence. A device's AudioTrack blocks in write() until it has room; this one waits a little instead.
 */
final class Speaker {
    private final Thread thread;
    private volatile boolean running = true;
    private volatile long frames;
    private volatile int peak;

    Speaker() {
        thread = new Thread(this::pull, "speaker");
        thread.setDaemon(true);
        thread.start();
    }

    private void pull() {
        short[] pcm = new short[1024 * 2];
        while (running) {
            int got = VantrelActivity.nativeRenderAudio(pcm);
            int loudest = peak;
            for (int i = 0; i < got * 2; ++i) {
                loudest = Math.max(loudest, Math.abs((int) pcm[i]));
            }
            peak = loudest;
            frames += got;
            try {
                Thread.sleep(5);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    /** Frames pulled so far. */
    long frames() {
        return frames;
    }

    /** The loudest sample pulled so far (0 to 32768). */
    int peak() {
        return peak;
    }

    /** Clears the loudest sample, to listen afresh. */
    void resetPeak() {
        peak = 0;
    }

    void stop() throws InterruptedException {
        running = false;
        thread.join();
    }
}
