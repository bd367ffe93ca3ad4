export { RpcError, rpcErrorCode, rpcErrorCodes, isRpcErrorCode, type RpcErrorCode } from './rpcError';
export { hubEvents, type HubCall, type HubReply } from './messages';
export { hostTransport, type EventTransport, type StopListening } from './transport';
export { serveHub, remoteMethods, type ServedHub, type RemoteMethod, type RemoteMethods } from './serveHub';
export {
  hubClient,
  createHubEndpoint,
  replyTimeoutMs,
  type HubProxy,
  type AnyHubMethods,
  type HubEndpoint,
  type HubEndpointOptions,
} from './hubClient';
export { subscribeHubState } from './subscribeHubState';
