// GameDataFixture: a test whose asset root is a fresh temporary folder, with every game table empty
// before and after it. Tests write their table files into `dir`.
#pragma once

#include "PSData/PSAniTbl.h"
#include "PSData/PSCoreFiles.h"
#include "PSData/PSParticleTbl.h"
#include "PSData/PSStaticItemTbl.h"
#include "PSData/PSStaticMonsterTbl.h"
#include "PSData/PSStaticRoleTbl.h"
#include "PSData/PSStaticUITbl.h"

#include "base/AutoreleasePool.h"
#include "support/TempDir.h"
#include "system/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Isolates a test from the real assets by swapping the engine's asset root and search paths for a
// temporary folder and clearing the shared tables, then undoing both in TearDown. A derived
// fixture that overrides SetUp or TearDown must call these.
class GameDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::Files::getInstance();
        // Both settings are read before they are replaced, since TearDown has no other source for
        // them.
        savedRoot_ = files->getAssetRoot();
        savedPaths_ = files->getSearchPaths();
        files->setAssetRoot(dir.path());
        files->setSearchPaths({});
        ClearTables();
    }
    void TearDown() override {
        ClearTables();
        auto* files = engine::Files::getInstance();
        files->setAssetRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }
    // The tables are singletons that outlast a test, so rows left here would show up in the next
    // one.
    static void ClearTables() {
        PSStaticUITbl::SharedStaticUITbl()->Clear();
        PSStaticItemTbl::SharedStaticItemTbl()->Clear();
        PSStaticMonsterTbl::SharedStaticMonsterTbl()->Clear();
        PSStaticRoleTbl::SharedStaticRoleTbl()->Clear();
        PSAniTbl::SharedAniTbl()->Clear();
        PSParticleTbl::SharedParticalTbl()->Clear();
        PSCoreFiles::Forget();
    }

    engine::AutoreleasePool pool;
    testing_support::TempDir dir;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};
