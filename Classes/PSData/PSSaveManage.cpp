#include "PSData/PSSaveManage.h"

#include "storage/UserDefault.h"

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
        _currInstance->release();
        _currInstance = nullptr;
    }
}

int PSSaveManage::getIntSave(PS_SAVE_ID id, int defaultValue) {
    return engine::UserDefault::getInstance()->getIntegerForKey(PSSaveMapping::getSaveKey(id), defaultValue);
}

void PSSaveManage::setIntSave(PS_SAVE_ID id, int value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(PSSaveMapping::getSaveKey(id), value);
    store->flush();
}

float PSSaveManage::getFloatSave(PS_SAVE_ID id, float defaultValue) {
    return engine::UserDefault::getInstance()->getFloatForKey(PSSaveMapping::getSaveKey(id), defaultValue);
}

void PSSaveManage::setFloatSave(PS_SAVE_ID id, float value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey(PSSaveMapping::getSaveKey(id), value);
    store->flush();
}

bool PSSaveManage::getBoolSave(PS_SAVE_ID id, bool defaultValue) {
    return engine::UserDefault::getInstance()->getBoolForKey(PSSaveMapping::getSaveKey(id), defaultValue);
}

void PSSaveManage::setBoolSave(PS_SAVE_ID id, bool value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(PSSaveMapping::getSaveKey(id), value);
    store->flush();
}
