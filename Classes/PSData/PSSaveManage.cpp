/*
 * Passes typed reads and writes to the settings store, under the key that PSSaveMapping gives for
 * the id. Ids carry no type and nothing here checks one, so a setting has to be read and written
 * through the same pair of methods.
 */
#include "PSData/PSSaveManage.h"

#include "storage/Settings.h"

PSSaveManage* PSSaveManage::_currInstance = nullptr;

void PSSaveManage::createInstance() {
    if (!_currInstance) {
        _currInstance = new PSSaveManage();
    }
}

PSSaveManage* PSSaveManage::sharedInstance() {
    createInstance();
    return _currInstance;
}

void PSSaveManage::deleteInstance() {
    if (_currInstance) {
        // Drops the reference that came with new. Clearing the pointer afterwards lets the next
        // sharedInstance call create a fresh object instead of returning the released one.
        _currInstance->release();
        _currInstance = nullptr;
    }
}

int PSSaveManage::getIntSave(PS_SAVE_ID id, int defaultValue) {
    // The default comes from the caller; no table of defaults is kept here.
    return engine::Settings::getInstance()->getInt(PSSaveMapping::getSaveKey(id), defaultValue);
}

void PSSaveManage::setIntSave(PS_SAVE_ID id, int value) {
    engine::Settings* store = engine::Settings::getInstance();
    store->setInt(PSSaveMapping::getSaveKey(id), value);
    store->flush();
}

float PSSaveManage::getFloatSave(PS_SAVE_ID id, float defaultValue) {
    return engine::Settings::getInstance()->getFloat(PSSaveMapping::getSaveKey(id), defaultValue);
}

void PSSaveManage::setFloatSave(PS_SAVE_ID id, float value) {
    engine::Settings* store = engine::Settings::getInstance();
    store->setFloat(PSSaveMapping::getSaveKey(id), value);
    store->flush();
}

bool PSSaveManage::getBoolSave(PS_SAVE_ID id, bool defaultValue) {
    return engine::Settings::getInstance()->getBool(PSSaveMapping::getSaveKey(id), defaultValue);
}

void PSSaveManage::setBoolSave(PS_SAVE_ID id, bool value) {
    engine::Settings* store = engine::Settings::getInstance();
    store->setBool(PSSaveMapping::getSaveKey(id), value);
    store->flush();
}
