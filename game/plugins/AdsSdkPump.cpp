/*
 * Completes the queued ad loads on each Update, ignoring how many there were.
 */
#include "game/plugins/AdsSdkPump.h"

#include "game/plugins/AdsSdk.h"

void AdsSdkPump::Update() { AdsSdk::DeliverLoads(); }
