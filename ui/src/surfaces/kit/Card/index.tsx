import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';

export type CardProps = {
  icon?: ComponentChildren;
  title?: ComponentChildren;
  action?: ComponentChildren;
  className?: string;
  children?: ComponentChildren;
};

/** A section with an optional head (icon, title, action); a titled card is named by its title. */
export function Card({ icon, title, action, className, children }: CardProps) {
  const titleId = useId();
  const hasTitle = title !== undefined && title !== null && title !== '';
  const hasAction = action !== undefined && action !== null;
  return (
    <section class={className ? `card ${className}` : 'card'} aria-labelledby={hasTitle ? titleId : undefined}>
      {(hasTitle || hasAction) && (
        <header class="card-head">
          {icon !== undefined && icon !== null && (
            <span class="card-icon" aria-hidden="true">
              {icon}
            </span>
          )}
          {hasTitle && (
            <h2 class="card-title" id={titleId}>
              {title}
            </h2>
          )}
          {hasAction && <span class="card-action">{action}</span>}
        </header>
      )}
      {children}
    </section>
  );
}
