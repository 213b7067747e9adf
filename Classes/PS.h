// PS: creates and destroys the three host-service singletons: saved settings, sound and host bridge,
// in this order, and in the reverse order at the end.
// Uses: PSSaveManage, PSSoundManage, PSDataLevel.
#pragma once

class PS {
public:
    static void appStart();
    static void appEnd();
};
