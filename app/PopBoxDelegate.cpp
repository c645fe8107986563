/*
 * Supplies an empty default callback, so overriding it is optional.
 */
#include "app/PopBoxDelegate.h"

PopBoxDelegate::~PopBoxDelegate() = default;

void PopBoxDelegate::popBoxCallBack(int, int) { }
