export { storageKeys, type StorageKey } from './storageKeys';
export { kvStore, readJson, type KvStore } from './kvStore';
export { readDecimal } from './readDecimal';
export { readSignInAccount, storeSignInAccount } from './signInAccount';
