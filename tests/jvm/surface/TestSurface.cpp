// The natives of org.vantrel.test.TestSurface: the headless GL context on a surface, made current on the
// calling thread, standing in for the context Android's surface view makes for the activity. Test only.
#include "HeadlessGLContext.h"

#include <jni.h>

#include <memory>

namespace {

std::unique_ptr<desktop::HeadlessGLContext>& current() {
    static std::unique_ptr<desktop::HeadlessGLContext> context;
    return context;
}

} // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_org_vantrel_test_TestSurface_create(JNIEnv*, jclass, jint width,
                                                                               jint height) {
    current() = std::make_unique<desktop::HeadlessGLContext>();
    if (!current()->createOnSurface(width, height)) {
        current().reset();
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

extern "C" JNIEXPORT void JNICALL Java_org_vantrel_test_TestSurface_destroy(JNIEnv*, jclass) {
    current().reset();
}
