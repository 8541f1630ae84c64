#pragma once
// Every SDK stand-in as the next launch of the app finds it: settings read again from
// SdkSettings::DefaultPath(), a new session of the call log where SdkRecorder::Instance() would
// open it now (follow KeyValueStore::SetDataDirectory first), and each stand-in back in its
// launch state. A game launches once per process and never needs this; hosts that run several
// launches in one process (tests, benches) call it before each. Main thread, between scenes.

namespace engine {

void RelaunchSdks();

}  // namespace engine
