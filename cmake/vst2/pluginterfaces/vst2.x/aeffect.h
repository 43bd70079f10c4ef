// VST 2.4 interface for JUCE, built on Debian's clean-room fst headers.
//
// fst is used as it is, except for what it does not know:
//
// Values. fst marks unconfirmed names with placeholders: flags of 0 and opcodes
// numbered 100000 + a source line. A plug-in built on them never hears the
// opcodes hosts really send (bypass, tail size, MIDI channel counts, ...), tells
// hosts its output pins are neither active nor stereo, so they split a stereo
// output into two mono buses, and sends "something changed" on numbers hosts do
// not know; a host built on them misreads plug-ins the same way. Each such name
// gets its published VST 2.4 value here: fst's enumerator is renamed on the way
// in, and the name is declared again below. Opcodes keep fst's enum types (JUCE
// stores host opcodes as AudioMasterOpcodesX); the other names are integers.
//
// Layouts. fst declares VstSpeakerArrangement with a flexible array of
// speakers, while JUCE's hosting code sizes the struct as the classic one with
// eight (VstSpeakerConfigurationHolder::allocate): left as it is, a JUCE host
// writes past the allocation on every speaker-arrangement call. fst's
// VstTimeInfo has made-up fields before samplesToNextClock and puts the SMPTE
// fields after flags, past the end of what hosts hand over, so a plug-in would
// read its frame rate and offset from beyond the host's struct. Both structs
// are declared here with the published layout.
//
// The values are documented alike in these open-source clean-room sources:
//   [O] OpenMPT, mptrack/plugins/VstDefinitions.h (every value below)
//   [V] VeSTige, vestige.h (e.g. DISTRHO/DPF distrho/src/vestige/vestige.h):
//       host opcodes, effEditTop, effIdle, effBeginSetProgram/effEndSetProgram,
//       the automation flags, kVstLangEnglish, the VstTimeInfo layout
//   [J] jVST, org/boris/jvst/constant/*.java: opcodes, pin flags, SMPTE rates,
//       time-info flags, kVstLangEnglish
//
// Of the names JUCE's VST 2.4 wrapper and host use, those declared below have
// our values; the rest have fst's, which agree with the sources and are checked
// at the end of this file. None is left with an undocumented value. fst's own
// fst_effGetMidiNoteName (66, published as effGetMidiKeyName) and
// kVstAutomationUnsupported (fst's placeholder 0 is the published value) are
// not used by JUCE and stay as fst has them.
#pragma once

#ifndef FST2VST
 // Defined only if the build has not set it already, and it has to come before the fst.h include
 // below to have any effect on what that header declares.
 #define FST2VST 1 // name the effect struct AEffect, as JUCE forward-declares it
#endif

// Renaming fst's two layout types on the way in leaves their plain names free. fst's declarations
// land under the rumlo_..._flexible names, and the struct with the published layout below can take
// both VstSpeakerArrangement and t_fstSpeakerArrangement without a redefinition error.
#define t_fstSpeakerArrangement rumlo_fstSpeakerArrangement_flexible
#define VstSpeakerArrangement rumlo_VstSpeakerArrangement_flexible
// The same is done for the time-info struct: fst's version ends up under the _guessed names, which
// nothing in this file uses after the include, and the 88-byte layout below owns both plain names.
#define t_fstTimeInfo rumlo_fstTimeInfo_guessed
#define VstTimeInfo rumlo_VstTimeInfo_guessed

// Each placeholder opcode is renamed the same way, so fst's enumerator keeps its placeholder
// number under a rumlo_fstPlaceholder_ name while the plain name is declared again below with its
// published value. Without the rename, the enumerator and the constant would be two declarations
// of one name in the same scope.
#define effEditDraw rumlo_fstPlaceholder_effEditDraw
#define effEditMouse rumlo_fstPlaceholder_effEditMouse
#define effEditTop rumlo_fstPlaceholder_effEditTop
#define effEditSleep rumlo_fstPlaceholder_effEditSleep
#define effConnectInput rumlo_fstPlaceholder_effConnectInput
#define effConnectOutput rumlo_fstPlaceholder_effConnectOutput
// Every name renamed here has to be undone by an #undef after the include and declared again
// below. A rename left in place would send every later use of the plain name to fst's placeholder,
// and a missing declaration would leave the name undefined.
#define effSetBypass rumlo_fstPlaceholder_effSetBypass
#define effGetTailSize rumlo_fstPlaceholder_effGetTailSize
#define effIdle rumlo_fstPlaceholder_effIdle
#define effKeysRequired rumlo_fstPlaceholder_effKeysRequired
#define effBeginSetProgram rumlo_fstPlaceholder_effBeginSetProgram
#define effEndSetProgram rumlo_fstPlaceholder_effEndSetProgram
#define effGetNumMidiInputChannels rumlo_fstPlaceholder_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels rumlo_fstPlaceholder_effGetNumMidiOutputChannels

// Host opcodes are renamed the same way. Their new declarations keep fst's AudioMasterOpcodesX
// type, so the renamed enumerator and the new constant share a type and differ only in their
// number.
#define audioMasterIdle rumlo_fstPlaceholder_audioMasterIdle
#define audioMasterPinConnected rumlo_fstPlaceholder_audioMasterPinConnected
#define audioMasterSetTime rumlo_fstPlaceholder_audioMasterSetTime
#define audioMasterGetNumAutomatableParameters rumlo_fstPlaceholder_audioMasterGetNumAutomatableParameters
#define audioMasterGetParameterQuantization rumlo_fstPlaceholder_audioMasterGetParameterQuantization
#define audioMasterIOChanged rumlo_fstPlaceholder_audioMasterIOChanged
#define audioMasterNeedIdle rumlo_fstPlaceholder_audioMasterNeedIdle
#define audioMasterGetInputLatency rumlo_fstPlaceholder_audioMasterGetInputLatency
#define audioMasterGetOutputLatency rumlo_fstPlaceholder_audioMasterGetOutputLatency
#define audioMasterGetPreviousPlug rumlo_fstPlaceholder_audioMasterGetPreviousPlug
#define audioMasterGetNextPlug rumlo_fstPlaceholder_audioMasterGetNextPlug
#define audioMasterWillReplaceOrAccumulate rumlo_fstPlaceholder_audioMasterWillReplaceOrAccumulate
#define audioMasterGetAutomationState rumlo_fstPlaceholder_audioMasterGetAutomationState
// The offline start, read and write opcodes and the two pass queries take the consecutive values
// 25 to 29 below.
#define audioMasterOfflineStart rumlo_fstPlaceholder_audioMasterOfflineStart
#define audioMasterOfflineRead rumlo_fstPlaceholder_audioMasterOfflineRead
#define audioMasterOfflineWrite rumlo_fstPlaceholder_audioMasterOfflineWrite
#define audioMasterOfflineGetCurrentPass rumlo_fstPlaceholder_audioMasterOfflineGetCurrentPass
#define audioMasterOfflineGetCurrentMetaPass rumlo_fstPlaceholder_audioMasterOfflineGetCurrentMetaPass
#define audioMasterSetOutputSampleRate rumlo_fstPlaceholder_audioMasterSetOutputSampleRate
#define audioMasterGetOutputSpeakerArrangement rumlo_fstPlaceholder_audioMasterGetOutputSpeakerArrangement
#define audioMasterVendorSpecific rumlo_fstPlaceholder_audioMasterVendorSpecific
#define audioMasterSetIcon rumlo_fstPlaceholder_audioMasterSetIcon
#define audioMasterGetLanguage rumlo_fstPlaceholder_audioMasterGetLanguage
#define audioMasterOpenWindow rumlo_fstPlaceholder_audioMasterOpenWindow
#define audioMasterCloseWindow rumlo_fstPlaceholder_audioMasterCloseWindow
#define audioMasterGetDirectory rumlo_fstPlaceholder_audioMasterGetDirectory
#define audioMasterUpdateDisplay rumlo_fstPlaceholder_audioMasterUpdateDisplay
#define audioMasterOpenFileSelector rumlo_fstPlaceholder_audioMasterOpenFileSelector
#define audioMasterCloseFileSelector rumlo_fstPlaceholder_audioMasterCloseFileSelector
#define audioMasterEditFile rumlo_fstPlaceholder_audioMasterEditFile
#define audioMasterGetChunkFile rumlo_fstPlaceholder_audioMasterGetChunkFile
#define audioMasterGetInputSpeakerArrangement rumlo_fstPlaceholder_audioMasterGetInputSpeakerArrangement

// The speaker-arrangement types renamed here become plain integers below. fst's own
// kSpeakerArrUserDefined, kSpeakerArrEmpty, kSpeakerArrMono, kSpeakerArrStereo and kSpeakerArr102
// are not renamed, because their values agree and a static_assert at the end of the file checks
// them.
#define kSpeakerArrStereoSurround rumlo_fstPlaceholder_kSpeakerArrStereoSurround
#define kSpeakerArrStereoCenter rumlo_fstPlaceholder_kSpeakerArrStereoCenter
#define kSpeakerArrStereoSide rumlo_fstPlaceholder_kSpeakerArrStereoSide
#define kSpeakerArrStereoCLfe rumlo_fstPlaceholder_kSpeakerArrStereoCLfe
#define kSpeakerArr30Cine rumlo_fstPlaceholder_kSpeakerArr30Cine
#define kSpeakerArr30Music rumlo_fstPlaceholder_kSpeakerArr30Music
#define kSpeakerArr31Cine rumlo_fstPlaceholder_kSpeakerArr31Cine
#define kSpeakerArr31Music rumlo_fstPlaceholder_kSpeakerArr31Music
#define kSpeakerArr40Cine rumlo_fstPlaceholder_kSpeakerArr40Cine
#define kSpeakerArr40Music rumlo_fstPlaceholder_kSpeakerArr40Music
#define kSpeakerArr41Cine rumlo_fstPlaceholder_kSpeakerArr41Cine
#define kSpeakerArr41Music rumlo_fstPlaceholder_kSpeakerArr41Music
#define kSpeakerArr50 rumlo_fstPlaceholder_kSpeakerArr50
#define kSpeakerArr51 rumlo_fstPlaceholder_kSpeakerArr51
#define kSpeakerArr60Cine rumlo_fstPlaceholder_kSpeakerArr60Cine
#define kSpeakerArr60Music rumlo_fstPlaceholder_kSpeakerArr60Music
#define kSpeakerArr61Cine rumlo_fstPlaceholder_kSpeakerArr61Cine
#define kSpeakerArr61Music rumlo_fstPlaceholder_kSpeakerArr61Music
#define kSpeakerArr70Cine rumlo_fstPlaceholder_kSpeakerArr70Cine
#define kSpeakerArr70Music rumlo_fstPlaceholder_kSpeakerArr70Music
#define kSpeakerArr71Cine rumlo_fstPlaceholder_kSpeakerArr71Cine
#define kSpeakerArr71Music rumlo_fstPlaceholder_kSpeakerArr71Music
#define kSpeakerArr80Cine rumlo_fstPlaceholder_kSpeakerArr80Cine
#define kSpeakerArr80Music rumlo_fstPlaceholder_kSpeakerArr80Music
#define kSpeakerArr81Cine rumlo_fstPlaceholder_kSpeakerArr81Cine
#define kSpeakerArr81Music rumlo_fstPlaceholder_kSpeakerArr81Music

// Of the speaker types, only kSpeakerL and kSpeakerR are left to fst, and their values 1 and 2 are
// checked at the end. Every name renamed here is declared below.
#define kSpeakerC rumlo_fstPlaceholder_kSpeakerC
#define kSpeakerLfe rumlo_fstPlaceholder_kSpeakerLfe
#define kSpeakerLs rumlo_fstPlaceholder_kSpeakerLs
#define kSpeakerRs rumlo_fstPlaceholder_kSpeakerRs
#define kSpeakerLc rumlo_fstPlaceholder_kSpeakerLc
#define kSpeakerRc rumlo_fstPlaceholder_kSpeakerRc
#define kSpeakerS rumlo_fstPlaceholder_kSpeakerS
#define kSpeakerSl rumlo_fstPlaceholder_kSpeakerSl
#define kSpeakerSr rumlo_fstPlaceholder_kSpeakerSr
#define kSpeakerTm rumlo_fstPlaceholder_kSpeakerTm
#define kSpeakerTfl rumlo_fstPlaceholder_kSpeakerTfl
#define kSpeakerTfc rumlo_fstPlaceholder_kSpeakerTfc
#define kSpeakerTfr rumlo_fstPlaceholder_kSpeakerTfr
#define kSpeakerTrl rumlo_fstPlaceholder_kSpeakerTrl
#define kSpeakerTrc rumlo_fstPlaceholder_kSpeakerTrc
#define kSpeakerTrr rumlo_fstPlaceholder_kSpeakerTrr
#define kSpeakerLfe2 rumlo_fstPlaceholder_kSpeakerLfe2
#define kSpeakerUndefined rumlo_fstPlaceholder_kSpeakerUndefined

// The pin flags are renamed together so that pin properties are built from the bit values below
// rather than fst's zeros. A flag of 0 adds nothing to an | and makes any & test with it false.
#define kVstPinIsActive rumlo_fstPlaceholder_kVstPinIsActive
#define kVstPinIsStereo rumlo_fstPlaceholder_kVstPinIsStereo
#define kVstPinUseSpeaker rumlo_fstPlaceholder_kVstPinUseSpeaker
// Only the two automation flags are renamed. fst's transport and validity flags, which share the
// same VstTimeInfo flags word, keep their own declarations.
#define kVstAutomationWriting rumlo_fstPlaceholder_kVstAutomationWriting
#define kVstAutomationReading rumlo_fstPlaceholder_kVstAutomationReading
// All twelve SMPTE frame-rate names are renamed; their values follow below.
#define kVstSmpte24fps rumlo_fstPlaceholder_kVstSmpte24fps
#define kVstSmpte25fps rumlo_fstPlaceholder_kVstSmpte25fps
#define kVstSmpte2997fps rumlo_fstPlaceholder_kVstSmpte2997fps
#define kVstSmpte30fps rumlo_fstPlaceholder_kVstSmpte30fps
#define kVstSmpte2997dfps rumlo_fstPlaceholder_kVstSmpte2997dfps
#define kVstSmpte30dfps rumlo_fstPlaceholder_kVstSmpte30dfps
#define kVstSmpteFilm16mm rumlo_fstPlaceholder_kVstSmpteFilm16mm
#define kVstSmpteFilm35mm rumlo_fstPlaceholder_kVstSmpteFilm35mm
#define kVstSmpte239fps rumlo_fstPlaceholder_kVstSmpte239fps
#define kVstSmpte249fps rumlo_fstPlaceholder_kVstSmpte249fps
#define kVstSmpte599fps rumlo_fstPlaceholder_kVstSmpte599fps
#define kVstSmpte60fps rumlo_fstPlaceholder_kVstSmpte60fps
#define kVstProcessLevelUser rumlo_fstPlaceholder_kVstProcessLevelUser
#define kVstLangEnglish rumlo_fstPlaceholder_kVstLangEnglish
// Not placeholders, but guesses of fst's that differ from the published sizes.
#define kVstMaxProductStrLen rumlo_fstGuess_kVstMaxProductStrLen
#define kVstMaxVendorStrLen rumlo_fstGuess_kVstMaxVendorStrLen
#define kVstMaxProgNameLen rumlo_fstGuess_kVstMaxProgNameLen

#include <pluginterfaces/fst/fst.h>

#undef t_fstSpeakerArrangement
#undef VstSpeakerArrangement
#undef t_fstTimeInfo
#undef VstTimeInfo

#undef effEditDraw
#undef effEditMouse
#undef effEditTop
#undef effEditSleep
#undef effConnectInput
#undef effConnectOutput
#undef effSetBypass
#undef effGetTailSize
#undef effIdle
#undef effKeysRequired
#undef effBeginSetProgram
#undef effEndSetProgram
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels

#undef audioMasterIdle
#undef audioMasterPinConnected
#undef audioMasterSetTime
#undef audioMasterGetNumAutomatableParameters
#undef audioMasterGetParameterQuantization
#undef audioMasterIOChanged
#undef audioMasterNeedIdle
#undef audioMasterGetInputLatency
#undef audioMasterGetOutputLatency
#undef audioMasterGetPreviousPlug
#undef audioMasterGetNextPlug
#undef audioMasterWillReplaceOrAccumulate
#undef audioMasterGetAutomationState
#undef audioMasterOfflineStart
#undef audioMasterOfflineRead
#undef audioMasterOfflineWrite
#undef audioMasterOfflineGetCurrentPass
#undef audioMasterOfflineGetCurrentMetaPass
#undef audioMasterSetOutputSampleRate
#undef audioMasterGetOutputSpeakerArrangement
#undef audioMasterVendorSpecific
#undef audioMasterSetIcon
#undef audioMasterGetLanguage
#undef audioMasterOpenWindow
#undef audioMasterCloseWindow
#undef audioMasterGetDirectory
#undef audioMasterUpdateDisplay
#undef audioMasterOpenFileSelector
#undef audioMasterCloseFileSelector
#undef audioMasterEditFile
#undef audioMasterGetChunkFile
#undef audioMasterGetInputSpeakerArrangement

#undef kSpeakerArrStereoSurround
#undef kSpeakerArrStereoCenter
#undef kSpeakerArrStereoSide
#undef kSpeakerArrStereoCLfe
#undef kSpeakerArr30Cine
#undef kSpeakerArr30Music
#undef kSpeakerArr31Cine
#undef kSpeakerArr31Music
#undef kSpeakerArr40Cine
#undef kSpeakerArr40Music
#undef kSpeakerArr41Cine
#undef kSpeakerArr41Music
#undef kSpeakerArr50
#undef kSpeakerArr51
#undef kSpeakerArr60Cine
#undef kSpeakerArr60Music
#undef kSpeakerArr61Cine
#undef kSpeakerArr61Music
#undef kSpeakerArr70Cine
#undef kSpeakerArr70Music
#undef kSpeakerArr71Cine
#undef kSpeakerArr71Music
#undef kSpeakerArr80Cine
#undef kSpeakerArr80Music
#undef kSpeakerArr81Cine
#undef kSpeakerArr81Music

#undef kSpeakerC
#undef kSpeakerLfe
#undef kSpeakerLs
#undef kSpeakerRs
#undef kSpeakerLc
#undef kSpeakerRc
#undef kSpeakerS
#undef kSpeakerSl
#undef kSpeakerSr
#undef kSpeakerTm
#undef kSpeakerTfl
#undef kSpeakerTfc
#undef kSpeakerTfr
#undef kSpeakerTrl
#undef kSpeakerTrc
#undef kSpeakerTrr
#undef kSpeakerLfe2
#undef kSpeakerUndefined

#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker
#undef kVstAutomationWriting
#undef kVstAutomationReading
#undef kVstSmpte24fps
#undef kVstSmpte25fps
#undef kVstSmpte2997fps
#undef kVstSmpte30fps
#undef kVstSmpte2997dfps
#undef kVstSmpte30dfps
#undef kVstSmpteFilm16mm
#undef kVstSmpteFilm35mm
#undef kVstSmpte239fps
#undef kVstSmpte249fps
#undef kVstSmpte599fps
#undef kVstSmpte60fps
#undef kVstProcessLevelUser
#undef kVstLangEnglish
#undef kVstMaxProductStrLen
#undef kVstMaxVendorStrLen
#undef kVstMaxProgNameLen

//==============================================================================
// Plug-in opcodes [O] [J]; effEditTop, effIdle, effBeginSetProgram and
// effEndSetProgram also [V].
constexpr t_fstPluginOpcode effEditDraw = t_fstPluginOpcode (16);
// Declared with fst's own enum type so the names can stand wherever fst's enumerators do,
// including as case labels in a switch over t_fstPluginOpcode. The cast from an int sets the
// published number.
constexpr t_fstPluginOpcode effEditMouse = t_fstPluginOpcode (17);
// 20 and 21 follow 19, fst's effEditIdle, which the checks at the end confirm.
constexpr t_fstPluginOpcode effEditTop = t_fstPluginOpcode (20);
constexpr t_fstPluginOpcode effEditSleep = t_fstPluginOpcode (21);
// 31 and 32 sit just before fst's effGetInputProperties, 33, and effGetOutputProperties, 34, both
// checked at the end.
constexpr t_fstPluginOpcode effConnectInput = t_fstPluginOpcode (31);
constexpr t_fstPluginOpcode effConnectOutput = t_fstPluginOpcode (32);
// 44 lies between fst's effSetSpeakerArrangement, 42, and effGetEffectName, 45.
constexpr t_fstPluginOpcode effSetBypass = t_fstPluginOpcode (44);
// 52 and 53 directly follow fst's effCanDo, 51.
constexpr t_fstPluginOpcode effGetTailSize = t_fstPluginOpcode (52);
constexpr t_fstPluginOpcode effIdle = t_fstPluginOpcode (53);
// 57 sits just before fst's effGetVstVersion, 58.
constexpr t_fstPluginOpcode effKeysRequired = t_fstPluginOpcode (57);
// 67 and 68 lie between fst_effGetMidiNoteName, 66, and fst's effGetSpeakerArrangement, 69.
constexpr t_fstPluginOpcode effBeginSetProgram = t_fstPluginOpcode (67);
constexpr t_fstPluginOpcode effEndSetProgram = t_fstPluginOpcode (68);
// 78 and 79 follow fst's effSetProcessPrecision, 77. No two plug-in opcodes, here or in the checks
// below, share a number, which a switch over them needs: two equal case labels do not compile.
constexpr t_fstPluginOpcode effGetNumMidiInputChannels = t_fstPluginOpcode (78);
constexpr t_fstPluginOpcode effGetNumMidiOutputChannels = t_fstPluginOpcode (79);

// Host opcodes [O] [V] [J].
constexpr AudioMasterOpcodesX audioMasterIdle = AudioMasterOpcodesX (3);
// 3 and 4 come after fst's audioMasterCurrentId, 2, and before audioMasterWantMidi, 6, both
// checked at the end.
constexpr AudioMasterOpcodesX audioMasterPinConnected = AudioMasterOpcodesX (4);
// 9 lies between fst's audioMasterProcessEvents, 8, and audioMasterTempoAt, 10.
constexpr AudioMasterOpcodesX audioMasterSetTime = AudioMasterOpcodesX (9);
// 11 to 14 run up to fst's audioMasterSizeWindow, 15.
constexpr AudioMasterOpcodesX audioMasterGetNumAutomatableParameters = AudioMasterOpcodesX (11);
constexpr AudioMasterOpcodesX audioMasterGetParameterQuantization = AudioMasterOpcodesX (12);
constexpr AudioMasterOpcodesX audioMasterIOChanged = AudioMasterOpcodesX (13);
constexpr AudioMasterOpcodesX audioMasterNeedIdle = AudioMasterOpcodesX (14);
// 18 and 19 directly follow fst's audioMasterGetBlockSize, 17.
constexpr AudioMasterOpcodesX audioMasterGetInputLatency = AudioMasterOpcodesX (18);
constexpr AudioMasterOpcodesX audioMasterGetOutputLatency = AudioMasterOpcodesX (19);
// 20 to 22 lead up to fst's audioMasterGetCurrentProcessLevel, 23, whose answer
// kVstProcessLevelUser is declared further down.
constexpr AudioMasterOpcodesX audioMasterGetPreviousPlug = AudioMasterOpcodesX (20);
constexpr AudioMasterOpcodesX audioMasterGetNextPlug = AudioMasterOpcodesX (21);
constexpr AudioMasterOpcodesX audioMasterWillReplaceOrAccumulate = AudioMasterOpcodesX (22);
// 24 to 31 run without a gap up to fst's audioMasterGetVendorString, 32.
constexpr AudioMasterOpcodesX audioMasterGetAutomationState = AudioMasterOpcodesX (24);
constexpr AudioMasterOpcodesX audioMasterOfflineStart = AudioMasterOpcodesX (25);
constexpr AudioMasterOpcodesX audioMasterOfflineRead = AudioMasterOpcodesX (26);
constexpr AudioMasterOpcodesX audioMasterOfflineWrite = AudioMasterOpcodesX (27);
constexpr AudioMasterOpcodesX audioMasterOfflineGetCurrentPass = AudioMasterOpcodesX (28);
constexpr AudioMasterOpcodesX audioMasterOfflineGetCurrentMetaPass = AudioMasterOpcodesX (29);
constexpr AudioMasterOpcodesX audioMasterSetOutputSampleRate = AudioMasterOpcodesX (30);
constexpr AudioMasterOpcodesX audioMasterGetOutputSpeakerArrangement = AudioMasterOpcodesX (31);
// 35 and 36 follow fst's audioMasterGetVendorVersion, 34, and precede audioMasterCanDo, 37.
constexpr AudioMasterOpcodesX audioMasterVendorSpecific = AudioMasterOpcodesX (35);
constexpr AudioMasterOpcodesX audioMasterSetIcon = AudioMasterOpcodesX (36);
// 38 to 42 follow fst's audioMasterCanDo, 37, and stop before audioMasterBeginEdit, 43.
constexpr AudioMasterOpcodesX audioMasterGetLanguage = AudioMasterOpcodesX (38);
constexpr AudioMasterOpcodesX audioMasterOpenWindow = AudioMasterOpcodesX (39);
constexpr AudioMasterOpcodesX audioMasterCloseWindow = AudioMasterOpcodesX (40);
constexpr AudioMasterOpcodesX audioMasterGetDirectory = AudioMasterOpcodesX (41);
constexpr AudioMasterOpcodesX audioMasterUpdateDisplay = AudioMasterOpcodesX (42);
// 45 to 49 follow fst's audioMasterEndEdit, 44; 49 is the highest host opcode in this file.
constexpr AudioMasterOpcodesX audioMasterOpenFileSelector = AudioMasterOpcodesX (45);
constexpr AudioMasterOpcodesX audioMasterCloseFileSelector = AudioMasterOpcodesX (46);
constexpr AudioMasterOpcodesX audioMasterEditFile = AudioMasterOpcodesX (47);
constexpr AudioMasterOpcodesX audioMasterGetChunkFile = AudioMasterOpcodesX (48);
constexpr AudioMasterOpcodesX audioMasterGetInputSpeakerArrangement = AudioMasterOpcodesX (49);

// Speaker arrangement types [O].
constexpr VstInt32 kSpeakerArrStereoSurround = 2;
// The 26 arrangement types run without a gap from 2 to 27, between fst's kSpeakerArrStereo, 1, and
// kSpeakerArr102, 28, which are checked at the end. They are VstInt32 rather than an enum type.
constexpr VstInt32 kSpeakerArrStereoCenter = 3;
constexpr VstInt32 kSpeakerArrStereoSide = 4;
constexpr VstInt32 kSpeakerArrStereoCLfe = 5;
constexpr VstInt32 kSpeakerArr30Cine = 6;
constexpr VstInt32 kSpeakerArr30Music = 7;
constexpr VstInt32 kSpeakerArr31Cine = 8;
constexpr VstInt32 kSpeakerArr31Music = 9;
constexpr VstInt32 kSpeakerArr40Cine = 10;
constexpr VstInt32 kSpeakerArr40Music = 11;
constexpr VstInt32 kSpeakerArr41Cine = 12;
constexpr VstInt32 kSpeakerArr41Music = 13;
// Each Cine/Music pair takes consecutive numbers with Cine first. 50 and 51 have no pair and take
// one number each, 14 and 15.
constexpr VstInt32 kSpeakerArr50 = 14;
constexpr VstInt32 kSpeakerArr51 = 15;
constexpr VstInt32 kSpeakerArr60Cine = 16;
constexpr VstInt32 kSpeakerArr60Music = 17;
constexpr VstInt32 kSpeakerArr61Cine = 18;
constexpr VstInt32 kSpeakerArr61Music = 19;
constexpr VstInt32 kSpeakerArr70Cine = 20;
constexpr VstInt32 kSpeakerArr70Music = 21;
constexpr VstInt32 kSpeakerArr71Cine = 22;
constexpr VstInt32 kSpeakerArr71Music = 23;
constexpr VstInt32 kSpeakerArr80Cine = 24;
constexpr VstInt32 kSpeakerArr80Music = 25;
constexpr VstInt32 kSpeakerArr81Cine = 26;
constexpr VstInt32 kSpeakerArr81Music = 27;

// Speaker types [O].
constexpr VstInt32 kSpeakerC = 3;
// 3 to 19 continue from fst's kSpeakerL, 1, and kSpeakerR, 2, so speaker types 1 to 19 have no
// gap.
constexpr VstInt32 kSpeakerLfe = 4;
constexpr VstInt32 kSpeakerLs = 5;
constexpr VstInt32 kSpeakerRs = 6;
constexpr VstInt32 kSpeakerLc = 7;
constexpr VstInt32 kSpeakerRc = 8;
constexpr VstInt32 kSpeakerS = 9;
constexpr VstInt32 kSpeakerSl = 10;
constexpr VstInt32 kSpeakerSr = 11;
constexpr VstInt32 kSpeakerTm = 12;
constexpr VstInt32 kSpeakerTfl = 13;
constexpr VstInt32 kSpeakerTfc = 14;
constexpr VstInt32 kSpeakerTfr = 15;
constexpr VstInt32 kSpeakerTrl = 16;
constexpr VstInt32 kSpeakerTrc = 17;
constexpr VstInt32 kSpeakerTrr = 18;
constexpr VstInt32 kSpeakerLfe2 = 19;
// 0x7fffffff lies far above every other speaker value here, so it cannot be confused with any of 1
// to 19.
constexpr VstInt32 kSpeakerUndefined = 0x7fffffff;

// VstPinProperties flags [O] [J].
constexpr VstInt32 kVstPinIsActive = 1 << 0;
// The flags are separate bits so they combine: an active stereo pin has kVstPinIsActive |
// kVstPinIsStereo, which is 1 | 2 = 3.
constexpr VstInt32 kVstPinIsStereo = 1 << 1;
constexpr VstInt32 kVstPinUseSpeaker = 1 << 2;

// VstTimeInfo flags [O] [V] [J].
constexpr VstInt32 kVstAutomationWriting = 1 << 6;
// Bits 6 and 7, values 64 and 128, share VstTimeInfo's flags with fst's transport flags 1 to 8 and
// its validity flags from 256 up, all checked at the end. No two of these bits overlap, so each
// can be tested on its own.
constexpr VstInt32 kVstAutomationReading = 1 << 7;

// VstTimeInfo SMPTE frame rates [O] [J].
constexpr VstInt32 kVstSmpte24fps = 0;
// Frame rates are plain indices stored in smpteFrameRate, not bits: 0 to 7 and then 10 to 13.
constexpr VstInt32 kVstSmpte25fps = 1;
constexpr VstInt32 kVstSmpte2997fps = 2;
constexpr VstInt32 kVstSmpte30fps = 3;
constexpr VstInt32 kVstSmpte2997dfps = 4;
constexpr VstInt32 kVstSmpte30dfps = 5;
constexpr VstInt32 kVstSmpteFilm16mm = 6;
constexpr VstInt32 kVstSmpteFilm35mm = 7;
constexpr VstInt32 kVstSmpte239fps = 10;
constexpr VstInt32 kVstSmpte249fps = 11;
constexpr VstInt32 kVstSmpte599fps = 12;
constexpr VstInt32 kVstSmpte60fps = 13;

// Answers to audioMasterGetCurrentProcessLevel [O] and audioMasterGetLanguage [O] [V] [J].
constexpr VstInt32 kVstProcessLevelUser = 1;
// Both are 1, but they answer different host opcodes, so the equal values do not collide.
constexpr VstInt32 kVstLangEnglish = 1;

// String sizes [O] (and Cadencii's VstSdk.cs): buffers are this long, so a
// longer answer overruns the other side's buffer.
constexpr VstInt32 kVstMaxProductStrLen = 64;
// Product and vendor strings get the same 64 as fst's kVstMaxLabelLen, checked at the end; a
// program name gets only 24.
constexpr VstInt32 kVstMaxVendorStrLen = 64;
constexpr VstInt32 kVstMaxProgNameLen = 24;

//==============================================================================
typedef struct rumlo_VstSpeakerArrangement
{
    // Holds one of the kSpeakerArr values, from kSpeakerArrUserDefined, -2, through
    // kSpeakerArr102, 28.
    int type;
    // Counts the speakers in use. It has to stay at 8 or below, since only eight entries follow.
    int numChannels;
    // A fixed eight entries, so sizeof counts all eight whatever numChannels says. With fst's
    // flexible array, sizeof counts none, so code that allocates sizeof of the struct gets room
    // for eight only with this layout.
    VstSpeakerProperties speakers[8];
} t_fstSpeakerArrangement;

// The plain name points at this layout, so code written against VstSpeakerArrangement gets the
// eight-entry struct.
typedef t_fstSpeakerArrangement VstSpeakerArrangement;

// [O] [V]
typedef struct rumlo_VstTimeInfo
{
    // Eight doubles come first, 64 bytes with no padding between them, followed by six VstInt32
    // fields.
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    // The SMPTE fields come before samplesToNextClock and flags, so both lie inside the 88 bytes a
    // host hands over.
    VstInt32 smpteOffset;
    // Holds one of the kVstSmpte frame-rate indices above.
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    // Combines the kVstTransport and validity bits checked at the end with kVstAutomationWriting
    // and kVstAutomationReading.
    VstInt32 flags;
} t_fstTimeInfo;

typedef t_fstTimeInfo VstTimeInfo;

// 8 doubles of 8 bytes make 64, and 6 VstInt32 fields of 4 bytes make 24, so 88 in all. A field
// added, dropped or padded fails the build here.
static_assert (sizeof (VstTimeInfo) == 88, "VstTimeInfo has the published size");

//==============================================================================
// fst's own values of the other names JUCE uses, which agree with [O].
static_assert (effOpen == 0 && effClose == 1 && effSetProgram == 2 && effGetProgram == 3
                   && effSetProgramName == 4 && effGetProgramName == 5 && effGetParamLabel == 6
                   && effGetParamDisplay == 7 && effGetParamName == 8 && effSetSampleRate == 10
                   && effSetBlockSize == 11 && effMainsChanged == 12 && effEditGetRect == 13
                   && effEditOpen == 14 && effEditClose == 15 && effEditIdle == 19 && effIdentify == 22
                   && effGetChunk == 23 && effSetChunk == 24 && effProcessEvents == 25
                   && effCanBeAutomated == 26 && effString2Parameter == 27
                   && effGetProgramNameIndexed == 29 && effGetInputProperties == 33
                   && effGetOutputProperties == 34 && effGetPlugCategory == 35
                   && effSetSpeakerArrangement == 42 && effGetEffectName == 45
                   && effGetVendorString == 47 && effGetProductString == 48 && effGetVendorVersion == 49
                   && effVendorSpecific == 50 && effCanDo == 51 && effGetVstVersion == 58
                   && effGetCurrentMidiProgram == 63 && effGetSpeakerArrangement == 69
                   && effShellGetNextPlugin == 70 && effStartProcess == 71 && effStopProcess == 72
                   && effSetTotalSampleToProcess == 73 && effSetProcessPrecision == 77,
               "plug-in opcodes");
// If any of fst's host opcode values differ from these, the build stops here instead of running
// with them.
static_assert (audioMasterAutomate == 0 && audioMasterVersion == 1 && audioMasterCurrentId == 2
                   && audioMasterWantMidi == 6 && audioMasterGetTime == 7 && audioMasterProcessEvents == 8
                   && audioMasterTempoAt == 10 && audioMasterSizeWindow == 15
                   && audioMasterGetSampleRate == 16 && audioMasterGetBlockSize == 17
                   && audioMasterGetCurrentProcessLevel == 23 && audioMasterGetVendorString == 32
                   && audioMasterGetProductString == 33 && audioMasterGetVendorVersion == 34
                   && audioMasterCanDo == 37 && audioMasterBeginEdit == 43 && audioMasterEndEdit == 44,
               "host opcodes");
// Effect flags are single bits: 1, 16, 32, 256, 512 and 4096 are bits 0, 4, 5, 8, 9 and 12, so
// several can be set in one flags word.
static_assert (effFlagsHasEditor == 1 && effFlagsCanReplacing == 16 && effFlagsProgramChunks == 32
                   && effFlagsIsSynth == 256 && effFlagsNoSoundInStop == 512
                   && effFlagsCanDoubleReplacing == 4096,
               "effect flags");
// Categories run from 0 to 11 without a gap, and kPlugCategMaxCount, 12, is the count of them.
static_assert (kPlugCategUnknown == 0 && kPlugCategEffect == 1 && kPlugCategSynth == 2
                   && kPlugCategAnalysis == 3 && kPlugCategMastering == 4 && kPlugCategSpacializer == 5
                   && kPlugCategRoomFx == 6 && kPlugSurroundFx == 7 && kPlugCategRestoration == 8
                   && kPlugCategOfflineProcess == 9 && kPlugCategShell == 10 && kPlugCategGenerator == 11
                   && kPlugCategMaxCount == 12,
               "plug-in categories");
// The arrangement values left to fst bracket the renamed ones: -2 to 1 below them and 28 above.
static_assert (kSpeakerArrUserDefined == -2 && kSpeakerArrEmpty == -1 && kSpeakerArrMono == 0
                   && kSpeakerArrStereo == 1 && kSpeakerArr102 == 28 && kSpeakerL == 1 && kSpeakerR == 2,
               "speaker arrangements and speakers");
// Transport bits 1 to 8 and validity bits 256 to 32768 leave 64 and 128 free for the automation
// flags declared above.
static_assert (kVstTransportChanged == 1 && kVstTransportPlaying == 2 && kVstTransportCycleActive == 4
                   && kVstTransportRecording == 8 && kVstNanosValid == 256 && kVstPpqPosValid == 512
                   && kVstTempoValid == 1024 && kVstBarsValid == 2048 && kVstCyclePosValid == 4096
                   && kVstTimeSigValid == 8192 && kVstSmpteValid == 16384 && kVstClockValid == 32768,
               "time-info flags");
// The last group mixes sizes, event types, precisions, the magic number and the version, each
// compared with its exact value. A mismatch in any one of them stops the build with this message.
static_assert (kVstMaxLabelLen == 64 && kVstMaxShortLabelLen == 8 && kVstMidiType == 1 && kVstSysExType == 6
                   && kVstProcessPrecision32 == 0 && kVstProcessPrecision64 == 1 && kEffectMagic == 0x56737450
                   && kVstVersion == 2400,
               "sizes, event types, precisions, magic and version");
